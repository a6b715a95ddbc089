set ZVFAIL=0
"C:\Windows\system32\inetsrv\appcmd" list app "Default Web Site/shop" >"%TEMP%\zv1A2.tmp.txt"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
cscript //nologo "C:\work\shop\_build\zv1A0.tmp.vbs" "%TEMP%\zv1A2.tmp.txt" "C:\Windows\system32\inetsrv\appcmd"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
del "%TEMP%\zv1A2.tmp.txt"
del "C:\work\shop\_build\zv1A0.tmp.vbs"
(del "C:\work\shop\_build\zv1A1.tmp.bat" & exit /b %ZVFAIL%)
