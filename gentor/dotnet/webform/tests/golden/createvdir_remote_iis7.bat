set ZVFAIL=0
xcopy /H /D /Y "rcreatevdir_shop.bat" "\\web01\E$\inetpub\wwwroot"\
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
cscript //nologo "createvroot_shop.vbs" "web01" "E:\inetpub\wwwroot\rcreatevdir_shop.bat"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
del "rcreatevdir_shop.bat"
del "createvroot_shop.vbs"
(del "%~f0" & exit /b %ZVFAIL%)
