#!/usr/bin/env bash
# Makes the seed corpus of every fuzz target from the files the build
# generates (layouts and language files of the program folder, the skin
# packages and the pictures inside them) and from small samples written here.
#   fuzz/make-seeds.sh <build folder> <seed folder> [<host script>...]
set -euo pipefail
build=$1
program=$1/unit/Windows
out=$2
shift 2
rm -rf "$out"
mkdir -p "$out"/{listfile,ini,layout,language,skin,png,bmp,registry,keptfile,hostscript,page}

# UTF-8 text (printf escapes) as UTF-16 little-endian.
utf16() { printf "$1" | iconv -f UTF-8 -t UTF-16LE; }
# A little-endian number of 4 (or $2) bytes.
le() { local n=$1 bytes=${2:-4} s="" i; for ((i = 0; i < bytes; i++)); do printf -v s '%s\\x%02x' "$s" $(((n >> (8 * i)) & 255)); done; printf "$s"; }

shopt -s nullglob nocaseglob
for f in "$program"/*.xml; do cp "$f" "$out/layout/"; done
for f in "$program"/*.lng; do cp "$f" "$out/language/"; done
shopt -u nullglob nocaseglob
find "$build" -iname '*.kskin' -not -path "$out/*" -exec cp {} "$out/skin/" \;
# Every picture of each package: entries of 20 bytes (id, offset, size, name
# offset, name size) from offset 16; one process reads them all.
python3 - "$out" "$out"/skin/* <<'PY'
import os, struct, sys

out = sys.argv[1]
for path in sys.argv[2:]:
    data = open(path, "rb").read()
    count = struct.unpack_from("<I", data, 8)[0] if len(data) >= 12 else 0
    for i in range(min(count, max(len(data) - 16, 0) // 20)):
        _, offset, size, _, _ = struct.unpack_from("<5i", data, 16 + 20 * i)
        with open(f"{out}/png/{os.path.basename(path)}.{i}.png", "wb") as png:
            png.write(data[offset:offset + size])
PY

# Pictures: 2 x 2 BMPs of 24 bits (bottom-up), 32 bits (top-down) and 16 bits
# with bit fields.
bmp() {  # bmp <name> <bits> <height> <compression> <pixel bytes> [<masks>]
  local masks=${6:-}
  local header=$((54 + ${#masks} / 4))
  local size=$((header + ${#5} / 4))
  { printf 'BM'; le $size; le 0; le $header; le 40; le 2; le $(($3 & 0xFFFFFFFF)); le 1 2; le $2 2; le $4
    le $((${#5} / 4)); le 2835; le 2835; le 0; le 0; printf "$masks$5"; } > "$out/bmp/$1.bmp"
}
bmp rgb24 24 2 0 '\x00\x00\xff\xff\x00\xff\x00\x00\x00\xff\x00\xff\xff\xff\x00\x00'
bmp rgb32 32 -2 0 '\x00\x00\xff\x00\xff\x00\xff\x00\x00\xff\x00\x00\xff\xff\xff\x00'
bmp rgb16 16 2 3 '\x1f\x00\xe0\x03\x00\x7c\xff\x7f' '\x00\x7c\x00\x00\xe0\x03\x00\x00\x1f\x00\x00\x00'

# List files.
utf16 '$|$Logo$|$\r\n$|$$|$\r\n$|$3$|$\r\n' > "$out/listfile/entries"
utf16 '\xef\xbb\xbf$|$a$|$ stray $|$b' > "$out/listfile/dangling"

# Ini files: a section, a key and a value, each ended by a zero unit, then the
# file.
ini() { utf16 "$2" > "$out/ini/$1"; }
ini block 'CurRas\0OPERATOR\0Internet\0[CurRas]\r\nOPERATOR=Telecom\r\n[-CurRas-]\r\n'
ini newkey 'A\0NAME\0v\0[A]\r\nFULLNAME=fa\r\nplain\r\n[-A-]\r\n[B]\r\nNAME=b\r\n[-B-]\r\n'
ini newsection 'C\0k\0w\0[A]\r\nk=v\r\n[-A-]'
ini unclosed 's\0k\0new\0[s]\r\n[x\r\nk=old\n[-s-]\r\n'
ini endvalue 's\0k\0[-s-]\0[s]\r\na=1\r\n[-s-]\r\n'
ini empty 'S\0K\0v\0'
printf 'x' >> "$out/ini/block"

# Registry files.
printf 'KVTREG 1\nK HKLM :System :StorageManager\nV 1 :Folder :530044000000\nV 4 :Port :07000000\nK HKCU :a%%00FF\nV 7 :List :61000000620000000000\nEND\n' \
  > "$out/registry/values"
printf 'KVTREG 1\nEND\n' > "$out/registry/empty"

# Kept files: the owner's byte (0 settings, 2 tuner, 8 canbus, 12 the
# processor), then the file as the host writes it.
printf '\x00switch0=1\nvideo1=80\nvideomode=3\nwheelkeys=21\n' > "$out/keptfile/settings"
printf '\x02band=1\nfrequency=101100\naf=0\n' > "$out/keptfile/tuner"
printf '\x08units0=1\ndoorlock4=40\r\ncomfortlevel=60\n' > "$out/keptfile/canbus"
printf '\x0czone=(GMT+08:00) Beijing\nlanguage=Deutsch\n' > "$out/keptfile/processor"

# Host scripts: each paragraph of a script (its lines up to a blank one) a
# seed of its own, which plays in a few milliseconds.
for f in "$@"; do awk -v seed="$out/hostscript/$(basename "$f")" 'BEGIN { RS = "" } { print > (seed "." NR) }' "$f"; done
printf 'touch 400 240\nkey 0xF0\ncomm 3 1\nsub 2\nwait 600\nclose 240\npage 240 2\nscreenshot x.png\n' \
  > "$out/hostscript/commands"

# Page messages: a few steps of message, code and parameter bytes.
printf '\x00\x00\x01\x00\x00\x00\x05' > "$out/page/one"
printf '\x00\xff\x10\x27\x00\x00\x07\x00\x00\x00\x00\x00\x01\x00\xf0\xff\xff\xff\xff\x00\x00\x00\x00\x00' > "$out/page/codes"
# A container page: loaded with its fourth sub page, a message with a
# record, switches to its first sub page, a message, and to its sixth.
printf '\x03\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x05\xf0\x00\x05\x00\x01\x03\x00\x00\x00\x05\xff\x05\x00' \
  > "$out/page/subpages"
