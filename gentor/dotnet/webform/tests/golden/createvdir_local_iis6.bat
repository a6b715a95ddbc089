set ZVFAIL=0
if not exist "C:\inetpub\wwwroot\shop" mkdir "C:\inetpub\wwwroot\shop"
cscript //nologo "createvroot_shop.vbs"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
del "createvroot_shop.vbs"
(del "createvdir_shop.bat" & exit /b %ZVFAIL%)
