if "%NET_FRAMEWORK_ZV170%" == "" set NET_FRAMEWORK_ZV170=%windir%\Microsoft.NET\Framework\v4.0.30319
%NET_FRAMEWORK_ZV170%\csc
 if errorlevel 9009 exit 3
pushd "\\srv\share\shop\_build"
 if errorlevel 1 exit 1
"%ZVNET_HOME%\bin\zv2cs" @"projectinfo.txt"
if ERRORLEVEL 8 exit 8

if ERRORLEVEL 7 exit 7

if ERRORLEVEL 6 exit 6

if ERRORLEVEL 1 exit 1
 if not ERRORLEVEL 0 exit 10
call build.bat  /debug+ "csc_output_file_name.txt" 
 if ERRORLEVEL 1 exit 2
 if not ERRORLEVEL 0 exit 10
if exist createole.bat  call createole.bat
 if ERRORLEVEL 1 exit 4
 if not ERRORLEVEL 0 exit 10

if exist createole.bat xcopy ole\*.* debug\ /D /Y
 if ERRORLEVEL 1 exit 5
 if not ERRORLEVEL 0 exit 10
if exist createole.bat dir ole\*.*  /B > "oledllname.txt"
 if ERRORLEVEL 1 exit 5
