#!/usr/bin/env bash
# A private print service for the printer tests: its own cupsd with its own
# configuration, spool and logs under one folder, reachable only through a local socket,
# with one queue "PDF" (the PDF printer driver) as its default and a second queue
# "Duplex" whose printer description offers two-sided printing. The machine's own print
# service, if any, is neither used nor changed.
#
#   cups-test-server.sh start              start the server (again) and set up the queue
#   cups-test-server.sh start-if-possible  the same, but without root or cupsd only say so
#   cups-test-server.sh stop               stop it and remove its folder
#   cups-test-server.sh status             exit 0 when it answers
#   cups-test-server.sh env                print the CUPS_SERVER setting for clients
#   cups-test-server.sh remove-queue       take the queue away (a printer that is gone)
#   cups-test-server.sh add-queue          set it up again as the default
#   cups-test-server.sh use-queue NAME     make the queue NAME (PDF or Duplex) the default
#
# The folder is $KAL_CUPS_DIR (default /tmp/kal-cups); clients reach the server with
# CUPS_SERVER=$KAL_CUPS_DIR/cups.sock. Submitted jobs are kept in $KAL_CUPS_DIR/spool
# (PreserveJobFiles), so tests can read what a job contained. cupsd needs root.
set -euo pipefail

dir=${KAL_CUPS_DIR:-/tmp/kal-cups}
socket="$dir/cups.sock"
pidfile="$dir/cupsd.pid"
queue=PDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
duplex_queue=Duplex

export CUPS_SERVER="$socket"

answers() {
  lpstat -r 2>/dev/null | grep -q 'is running'
}

running_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

write_config() {
  mkdir -p "$dir/etc/ppd" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/tmp"
  chmod 755 "$dir"
  # The filters run as lp and keep their temporary files here.
  chown root:lp "$dir/tmp"
  chmod 1770 "$dir/tmp"
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
EOF
  cat >"$dir/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
DirtyCleanInterval 0
PageLogFormat %p %j %{job-name} %P
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
}

start() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "cups-test-server: cupsd needs root" >&2
    exit 1
  fi
  command -v cupsd >/dev/null || { echo "cups-test-server: cupsd is not installed" >&2; exit 1; }
  if running_pid >/dev/null; then
    stop
  fi
  rm -rf "$dir"
  write_config
  # -f keeps cupsd in the foreground of its own background process, so its id is ours.
  setsid cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 1 100); do
    answers && break
    running_pid >/dev/null || break
    sleep 0.1
  done
  if ! answers; then
    echo "cups-test-server: cupsd did not start; log follows" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
  fi
  add_duplex_queue
  add_queue
  echo "CUPS_SERVER=$socket"
}

# A PostScript printer for A4 that offers one-sided printing (its default) and both
# sides, bound at the long or at the short edge: the "Duplex" option through which the
# print service and Qt learn that a queue prints both sides.
write_duplex_ppd() {
  cat >"$dir/duplex.ppd" <<'EOF_PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KALDUPLX.PPD"
*Manufacturer: "Kalender-Test"
*Product: "(Beidseitig)"
*ModelName: "Kalender-Test beidseitig"
*ShortNickName: "Kalender-Test beidseitig"
*NickName: "Kalender-Test beidseitig"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Papier: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Papier: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *Duplex/Beidseitig: PickOne
*OrderDependency: 20 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Einseitig: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Lange Kante: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Kurze Kante: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
EOF_PPD
}

add_duplex_queue() {
  write_duplex_ppd
  lpadmin -p "$duplex_queue" -E -v cups-pdf:/ -P "$dir/duplex.ppd" \
    -o printer-error-policy=abort-job 2>>"$dir/log/lpadmin.out"
}

use_queue() {
  lpadmin -d "$1"
  for _ in $(seq 1 50); do
    lpstat -d 2>/dev/null | grep -q ": $1\$" && return 0
    sleep 0.1
  done
  echo "cups-test-server: queue $1 did not become the default" >&2
  return 1
}

add_queue() {
  if ! lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>>"$dir/log/lpadmin.out"; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>>"$dir/log/lpadmin.out"
  fi
  lpadmin -d "$queue"
  for _ in $(seq 1 50); do
    lpstat -d 2>/dev/null | grep -q "$queue" && return 0
    sleep 0.1
  done
  echo "cups-test-server: queue $queue did not become the default" >&2
  return 1
}

remove_queue() {
  lpadmin -x "$queue"
}

stop() {
  local pid
  if pid=$(running_pid); then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  start-if-possible)
    # For test fixtures: where no print service can run at all, say so and let the
    # tests skip themselves instead of failing.
    if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null; then
      echo "cups-test-server: not started (needs root and cupsd); print service tests will skip"
      exit 0
    fi
    start
    ;;
  add-queue) add_queue ;;
  use-queue) use_queue "${2:?use-queue needs a queue name}" ;;
  remove-queue) remove_queue ;;
  stop) stop ;;
  status) answers ;;
  env) echo "CUPS_SERVER=$socket" ;;
  *)
    echo "usage: $0 start|start-if-possible|stop|status|env|add-queue|remove-queue|use-queue NAME" >&2
    exit 2
    ;;
esac
