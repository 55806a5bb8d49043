# Sourced by the QSO entry program's window benchmarks. contest DIR COUNT: a contest in work in
# DIR, laid out from $out/base: 80 m SSB, entered after the fact, a log of COUNT made-up QSOs on
# 20 m CW.
contest() {
  local dir=$1 count=$2
  cp -a "$out/base" "$dir"
  mkdir -p "$dir/Dataquam" "$dir/temp"
  printf ' 16 \r\n 10 \r\n 10 \r\n' >"$dir/Inifiles/Fontnr.ini"
  printf 'Dataquam\r\n' >"$dir/Inifiles/Datadir.ini"
  printf '"PA9TST","ZH","QUAM2601.QLG",2,"C","01","QUAM contest 2026","140226","1200","PA9TST",""\r\n' \
    >"$dir/Inifiles/Werkfile.ini"
  python3 - "$dir" "$count" <<'EOF'
import sys
folder, count = sys.argv[1], int(sys.argv[2])
open(folder + "/Inifiles/Morsequa.ini", "wb").write(b" " * 416 + b" 0" + b" " * 50)
open(folder + "/temp/bandmode.tmp", "wb").write(b"80\r\nSSB\r\n")
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
with open(folder + "/Dataquam/QUAM2601.QLG", "wb") as log:
    for n in range(count):
        suffix = "".join(letters[(n // 26 ** i) % 26] for i in range(4))
        call = ("K" + str(n % 10) + suffix).ljust(13)
        record = (call + "2" + "1300" + "599NH".ljust(7) + "599ZH".ljust(6) + "-" + "140226" + "C").encode()
        log.write(record + b"\x00\x00")
EOF
}
