set ZVFAIL=0
if not exist "E:\inetpub\wwwroot\shop" mkdir "E:\inetpub\wwwroot\shop"
"C:\Windows\system32\inetsrv\appcmd" list apppool /name:"ZVDotnet4AppPool" >nul 2>&1
if not errorlevel 1 if errorlevel 0 goto zvpoolready
"C:\Windows\system32\inetsrv\appcmd" add apppool /name:"ZVDotnet4AppPool" /managedRuntimeVersion:v4.0 /Enable32BitAppOnWin64:true /managedPipelineMode:Classic
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
:zvpoolready
"C:\Windows\system32\inetsrv\appcmd" list app "Site 100%%/shop" >nul 2>&1
if not errorlevel 1 if errorlevel 0 goto zvappready
"C:\Windows\system32\inetsrv\appcmd" add app /site.name:"Site 100%%" /path:"/shop" /physicalPath:"E:\inetpub\wwwroot\shop" /applicationPool:"ZVDotnet4AppPool"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
:zvappready
(del "E:\inetpub\wwwroot\rcreatevdir_shop.bat" & exit /b %ZVFAIL%)
