set ZVFAIL=0
if not exist "E:\inetpub\wwwroot\shop\temp" mkdir "E:\inetpub\wwwroot\shop\temp"
icacls "E:\inetpub\wwwroot\shop\temp" /grant "IIS AppPool\ZVDotnet4AppPool:(OI)(CI)M" /T /C
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
if not exist "E:\inetpub\wwwroot\shop_root" mkdir "E:\inetpub\wwwroot\shop_root"
icacls "E:\inetpub\wwwroot\shop_root" /grant "IIS AppPool\ZVDotnet4AppPool:(OI)(CI)M" /T /C
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
(del "%~f0" & exit /b %ZVFAIL%)
