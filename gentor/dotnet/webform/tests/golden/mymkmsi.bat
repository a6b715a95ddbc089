set ZVFAIL=0
if not exist "shop_root\file\common\C\zv\run" mkdir "shop_root\file\common\C\zv\run"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
if exist "shop_root\file\common\c\~pl_\Quentor.Zolvar.System.zvd" xcopy /H /D /Y "shop_root\file\common\c\~pl_\Quentor.Zolvar.System.zvd" "shop_root\file\common\C\zv\run\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
copy /Y "C:\zv\reg 100%%\Registry.xml" "shop_root\file\common\Registry.xml"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /S /D /Y "C:\zv\images\*.*" "shop_root\file\common\C\zv\images\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\zv\images\*.*" "shop_root\file\common\D\img\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\zv\logo.png" "shop_root\file\common\C\zv\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\zv\bin\" "shop\bin\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\zv\native.dll" "shop\bin\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\js\a&b.js" "shop\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /H /D /Y "C:\p\_build\zvd\shop.zvd" "shop_root\file\common\c\~pl_\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
if not exist "_setup_\" mkdir "_setup_\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /D /Y /E /H "shop_root\*.*" "_setup_\shop_root\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
xcopy /D /Y /E "shop\*.*" "_setup_\shop\"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
 xcopy /D /Y "%ZVNET_HOME%\bin\web_sourcefile.wxs"
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
rename web_sourcefile.wxs sourcefile.wxs 
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
"%ZVNET_HOME%\bin\heat.exe" dir _setup_ -srd -gg -sfrag -scom -sreg -suid -cg MyGroup -template fragment -out productlist.wxs
if errorlevel 1 set ZVFAIL=1
if not errorlevel 0 set ZVFAIL=1
exit %ZVFAIL%
