if not exist "shop_root\file\common\C\zv\run" mkdir "shop_root\file\common\C\zv\run"
xcopy /H /D /Y "shop_root\file\common\c\~pl_\Quentor.Zolvar.System.zvd" "shop_root\file\common\C\zv\run\"
copy /Y "C:\zv\reg 100%%\Registry.xml" "shop_root\file\common\Registry.xml"
xcopy /H /S /D /Y "C:\zv\images\*.*" "shop_root\file\common\C\zv\images\"
xcopy /H /D /Y "C:\zv\images\*.*" "shop_root\file\common\D\img\"
xcopy /H /D /Y "C:\zv\logo.png" "shop_root\file\common\C\zv\"
xcopy /H /D /Y "C:\zv\bin\" "shop\bin\"
xcopy /H /D /Y "C:\zv\native.dll" "shop\bin\"
xcopy /H /D /Y "C:\js\a&b.js" "shop\"
xcopy /H /D /Y "C:\p\_build\zvd\shop.zvd" "shop_root\file\common\c\~pl_\"
if not exist "_setup_\" mkdir "_setup_\"
xcopy /D /Y /E /H "shop_root\*.*" "_setup_\shop_root\"
xcopy /D /Y /E "shop\*.*" "_setup_\shop\"
 xcopy /D /Y "%ZVNET_HOME%\bin\web_sourcefile.wxs"
rename web_sourcefile.wxs sourcefile.wxs 
"%ZVNET_HOME%\bin\heat.exe" dir _setup_ -srd -gg -sfrag -scom -sreg -suid -cg MyGroup -template fragment -out productlist.wxs
if errorlevel 1 exit 1
if not errorlevel 0 exit 1
