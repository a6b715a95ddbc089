set ZVFAIL=0
xcopy /H /D /Y "C:\work\shop\_build\zvchangeapppoolpropfordotnetdeployment.vbs" "\\web01\E$\inetpub\wwwroot\shop"\
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\work\shop\_build\zvchangeapppoolpropfordotnetdeployment.bat" "\\web01\E$\inetpub\wwwroot\shop"\
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
cscript //nologo "C:\work\shop\_build\zv1A0.tmp.vbs" "web01" "E:\inetpub\wwwroot\shop\zvchangeapppoolpropfordotnetdeployment.bat"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
del "C:\work\shop\_build\zvchangeapppoolpropfordotnetdeployment.vbs"
del "C:\work\shop\_build\zvchangeapppoolpropfordotnetdeployment.bat"
del "C:\work\shop\_build\zv1A0.tmp.vbs"
(del "%~f0" & exit /b %ZVFAIL%)
