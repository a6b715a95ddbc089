# Sourced by every script that runs win32 programs under Wine: the environment of one build folder's
# prefix, the check that this machine can run 32-bit x86 code at all, and one X display and one
# persistent wineserver for the caller's run.
#
#   zv_wine_env BUILD_DIR     exports WINEPREFIX (BUILD_DIR/wineprefix) and the fixed Wine settings
#   zv_can_run_win32          true when 32-bit x86 programs run here (Wine's 32-bit loader needs it)
#   zv_wine_start [x]         starts the wineserver (and with "x" an Xvfb display) for this run
#   zv_wine_stop              ends what zv_wine_start started; call it from the caller's EXIT trap

zv_wine_env() {
  export WINEPREFIX=$1/wineprefix WINEARCH=win32 WINEDEBUG=-all
  # No Mono or Gecko prompts (there is no network), and a fixed locale so the ANSI code page is known.
  export WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# Some virtual machines run 64-bit user code only: their kernel refuses every 32-bit program, and
# 32-bit Wine with it. The i386 dynamic loader answers --version wherever such code runs.
zv_can_run_win32() {
  /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

zv_xvfb_pid="" zv_wineserver_started=""

zv_wine_start() {
  if [ "${1:-}" = x ]; then
    local display=99
    while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
    Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    zv_xvfb_pid=$!
    export DISPLAY=:$display
    # Wine's desktop process starts with the server's services below and dies if the display is
    # not there yet; the first test that needs it would then start it again and hand it its own
    # output pipe, which ctest waits on until the time-out. So wait for the display's socket.
    local tries=0
    while [ ! -S /tmp/.X11-unix/X$display ] && [ $tries -lt 300 ] && kill -0 $zv_xvfb_pid 2>/dev/null; do
      sleep 0.1
      tries=$((tries + 1))
    done
  fi
  mkdir -p "$WINEPREFIX"
  # With a persistent server a program starts in ~40 ms, without one in ~3 s. Another run may
  # already hold one for this prefix: then it is that run's to stop.
  if wineserver -p >/dev/null 2>&1; then zv_wineserver_started=1; fi
  # Made here, before any test starts: otherwise the first programs of a parallel run all wait on
  # one of them making it. Through the caller's loader: Debian's `wineboot` takes the 32-bit one.
  # Its services and desktop process are started here too, on every run: they live as long as the
  # server, and started by the first test they would keep that test's standard error, so the
  # caller (ctest) would wait on its output pipe until its time-out.
  local boot=
  [ -f "$WINEPREFIX/system.reg" ] || boot=-i
  "${WINELOADER:-wine}" wineboot.exe $boot </dev/null >/dev/null 2>&1 || true
  # No one is there to answer Wine's crash dialog: a program that dies (a tool a test makes fail
  # that way, or a fault) only reports, instead of leaving a dialog that holds the test's output
  # pipe open until its time-out.
  "${WINELOADER:-wine}" reg.exe add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    </dev/null >/dev/null 2>&1 || true
}

zv_wine_stop() {
  if [ -n "$zv_wineserver_started" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$zv_xvfb_pid" ]; then kill "$zv_xvfb_pid" 2>/dev/null || true; fi
  zv_wineserver_started="" zv_xvfb_pid=""
}
