set ZVFAIL=0
if not exist "C:\inetpub\wwwroot\shop" mkdir "C:\inetpub\wwwroot\shop"
"C:\Windows\system32\inetsrv\appcmd" list apppool /name:"ZVDotnet4AppPool" >nul 2>&1
if not errorlevel 1 if errorlevel 0 goto zvpoolready
"C:\Windows\system32\inetsrv\appcmd" add apppool /name:"ZVDotnet4AppPool" /managedRuntimeVersion:v4.0 /Enable32BitAppOnWin64:true /managedPipelineMode:Classic
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
:zvpoolready
"C:\Windows\system32\inetsrv\appcmd" list app "Default Web Site/shop" >nul 2>&1
if not errorlevel 1 if errorlevel 0 goto zvappready
"C:\Windows\system32\inetsrv\appcmd" add app /site.name:"Default Web Site" /path:"/shop" /physicalPath:"C:\inetpub\wwwroot\shop" /applicationPool:"ZVDotnet4AppPool"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
:zvappready
(del "createvdir_shop.bat" & exit /b %ZVFAIL%)
