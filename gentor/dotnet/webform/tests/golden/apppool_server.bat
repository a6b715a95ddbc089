set ZVFAIL=0
"C:\Windows\system32\inetsrv\appcmd" list app "Site 100%%/shop" >"%TEMP%\zv1A2.tmp.txt"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
cscript //nologo "E:\inetpub\wwwroot\shop\zvchangeapppoolpropfordotnetdeployment.vbs" "%TEMP%\zv1A2.tmp.txt" "C:\Windows\system32\inetsrv\appcmd"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
del "%TEMP%\zv1A2.tmp.txt"
del "E:\inetpub\wwwroot\shop\zvchangeapppoolpropfordotnetdeployment.vbs"
(del "E:\inetpub\wwwroot\shop\zvchangeapppoolpropfordotnetdeployment.bat" & exit /b %ZVFAIL%)
