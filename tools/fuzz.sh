#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, seeds them from the shared corpus
# beside the checkout (when it is there) and a few inline samples, and runs every
# target for a bounded time.
# Fails when any target finds a crash, a leak, a hang or a broken invariant;
# the input that did it is kept under build-fuzz/artifacts/.
#
# VORIN_FUZZ_SECONDS: the fuzzing time of all targets together (default 560).
# VORIN_FUZZ_SEED: the fuzzers' random seed (default 1, so that a run repeats the
# exploration an earlier run of the same tree made; set another to look elsewhere).
# --build-only: builds the targets and stops (a quick check before landing a change).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
started=$(date +%s)

"$top/tools/ensure-packages.sh" "$top/tools/packages.txt" "$top/tools/packages-fuzz.txt"

dir=$top/build-fuzz
# A tree configured without the fuzz targets (or with another compiler) is made afresh.
if [ -f "$dir/CMakeCache.txt" ] && ! { grep -q '^VORIN_FUZZ:[A-Z]*=ON$' "$dir/CMakeCache.txt" &&
                                          grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; }; then
  rm -rf "$dir"
fi
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORIN_FUZZ=ON >/dev/null
fi
if ! cmake --build "$dir" --target vorin_fuzzers >"$dir/build.log" 2>&1; then
  cat "$dir/build.log" >&2
  exit 1
fi
[ "${1:-}" = "--build-only" ] && exit 0

# First inputs, made afresh on every run; what the targets find stays in
# build-fuzz/corpus/ and makes the next run start further.
seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$seeds/text" "$seeds/join" "$seeds/numbers" "$seeds/video" "$seeds/cli"
for source in "$top/../shared/corpus"; do
  [ -d "$source" ] || continue
  while IFS= read -r -d '' file; do
    case $file in
      *.avi) cp "$file" "$seeds/video/" ;;
      *.md) ;;
      # Every few kilobytes of a file a seed of its own, cut at line ends:
      # the targets take short inputs (see maxlen below), and a long file
      # would only ever be fuzzed at its start.
      *) split -C 1800 -d -a 3 "$file" "$seeds/text/$(basename "$file")." ;;
    esac
  done < <(find "$source" -type f -print0)
done
# A few of each format, so the targets never start from nothing.
printf '{100}{150}Tekst|druga linia\r\n{200}{250}{y:i}Kursywa\r\n' >"$seeds/text/inline.mdvd.txt"
printf '{1}{1}23.976\r\n{100}{150}Tekst\r\n{200}{250}Dwa\r\n' >"$seeds/text/inline.rate.txt"
printf '{10}{20}{C:$0000ff}{Y:b}Dwa|wiersze\r\n{15}{18}{q:1}{y:i,u}W|{c:$FF00FF}\r\n' >"$seeds/text/inline.codes.txt"
printf '00:00:10:Tekst\r\n00:01:02:Drugi|wiersz\r\n00:00:00:\r\n' >"$seeds/text/inline.tm.txt"
printf '1\r\n00:00:01,000 --> 00:00:02,500\r\nTekst\r\n\r\n2\r\n00:01:00,700 --> 00:01:03,000\r\nDwa\r\nwiersze\r\n\r\n' \
  >"$seeds/text/inline.srt"
printf '[10][25]/Kursywa|druga linia\r\n[30][]Bez ko\305\204ca\r\n  [$40][+60] 1999|00:00:01,000 --> x\r\n[70]bez pary\r\n' \
  >"$seeds/text/inline.mpl2.txt"
printf 'WEBVTT\r\n\r\nNOTE x\r\n\r\n1\r\n00:00:01.000 --> 00:00:02.500 line:90%%\r\n<i>Tekst</i> &amp; <v A>b</v>\r\n\r\n01:02.000 --> 01:03.000\r\nDwa\r\n' \
  >"$seeds/text/inline.vtt"
printf '[Script Info]\r\n[V4+ Styles]\r\nFormat: Name, Italic\r\nStyle: K,-1\r\n[Events]\r\nFormat: Layer, Start, End, Style, Text\r\nDialogue: 0,0:00:01.00,0:00:02.50,K,{\\i1\\b700}Tekst{\\c&H0000FF&}x\\Ndwa\r\nComment: 0,0:00:03.00,0:00:04.00,K,c\r\n' \
  >"$seeds/text/inline.ass"
# SR time lines that only their shape reads, and blocks without numbers.
printf '0:00:01.5 --> 0:00:02\r\nBez numeru\r\n2012\r\n\r\n7\r\n00:05:01,77 --> 00:05:03,1  X1:193\r\nDwa\r\n' \
  >"$seeds/text/inline-shape.srt"
# What real files hold: times before the start, milliseconds without their
# leading zeros, credits typed by hand, lines indented with a tab.
printf '1\r\n-00:00:06,843 --> -00:00:02,850\r\nA\r\n\r\n2\r\n-0:00:01,471 --> 00:00:00,946\r\nB\r\n\r\n3\r\n00:11:01,97 --> 00:11:01,831\r\nC\r\n\r\n9999\r\n00:00:0,500 - > 00:00:2,00\r\nD\r\n' \
  >"$seeds/text/inline-real.srt"
printf '\t-0:00:07:Przed\r\n\t0:00:01:Po\r\n' >"$seeds/text/inline-real.tm.txt"
# Encodings: UTF-16 with its mark, Polish letters in both code pages, UTF-8
# read as windows-1252 and encoded again; Spanish in windows-1252, Big5,
# junk after UTF-8 and a UTF-8 mark on windows-1251.
printf '{1}{2}\241Hola! \277Qu\351 a\361o? \24318\r\n' >"$seeds/text/inline.es.txt"
printf '{1}{2}\247A\246n\247\332\255\314\244\265\244\321\245h\255\376\270\314\241H\r\n' >"$seeds/text/inline.big5.txt"
printf '{1}{2}Za\305\274\303\263\305\202\304\207 g\304\231\305\233l\304\205\r\n\200\201\377\r\n' >"$seeds/text/inline.junk.txt"
printf '\357\273\277{1}{2}\317\360\350\342\345\362\r\n' >"$seeds/text/inline.mark1251.txt"
printf '\377\3761\000\r\000\n\0000\000:\000 \000\005\001\r\000\n\000' >"$seeds/text/inline.utf16.txt"
printf '{1}{2}\271\234\237 \261\266\274 \263\363\277\r\n' >"$seeds/text/inline.cp.txt"
printf '{1}{2}Za\303\205\302\274\303\203\302\263\303\205\342\200\232\r\n' >"$seeds/text/inline.double.txt"
# The join target takes a joined list and a part, split at the first NUL.
for file in "$seeds/text"/*; do
  { cat "$file"; printf '\0'; cat "$file"; } >"$seeds/join/$(basename "$file")"
done
# Block numbers that pass 2147483647, and a copied text line that spells the
# number after it: the target's checker once took that line for a block. The
# last nine bytes choose SR and two offsets of 0.
{ printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2147483647\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\0'
  printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n2147483649\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n'
  printf '\003\240\206\001\000\240\206\001\000'
} >"$seeds/join/numbers-past-32-bits"
k=0
for text in '25' '23,976' ' 29.97 ' '.5' '1e3' '$1F' '0x7fffffff' '-2147483648' '0:0:5' \
            '-1:02:03,5' '+0:00:01,500' '99:59:59,999' '3=0:01:02,5' ' 12 =1:00:00'; do
  printf '%s' "$text" >"$seeds/numbers/$k"
  k=$((k + 1))
done
"$dir/fuzz/vorin_fuzz_avi_seeds" "$seeds/video"
# Command lines, the arguments separated by NUL bytes; the files they name are
# the ones the cli target puts in its folder.
k=0
for line in 'detect a.txt' 'convert --to mdvd --fps 25 c.txt -o out.txt' 'convert --to tm b.srt' \
            'shift --by -0:0:5,250 --fps 23,976 a.txt' 'join --length 1500 c.txt c.txt -o j.txt' \
            'split --length 90000 b.srt -o part%d.txt' 'probe e.avi' 'convert --help' '--version' '--help' \
            'retime --from 23,976 --to 25 b.srt' 'sync --at 1=0:0:2 --at 2=0:1:5,5 --fps 25 a.txt -o s.txt' \
            'info f.txt' 'recode --to iso-8859-2 f.txt -o r.txt' 'recode --repair --to utf-8-bom a.txt' \
            'convert --to tm --encoding utf-16le --fps 25 f.txt'; do
  printf '%s' "$line" | tr ' ' '\0' >"$seeds/cli/$k"
  k=$((k + 1))
done

targets=(load encoding convert mpl2 shift timing markup check autosync vttass join split srtime numbers video cli)
total=${VORIN_FUZZ_SECONDS:-560}
each=$((total / ${#targets[@]}))
[ "$each" -ge 1 ] || each=1

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
unset LSAN_OPTIONS

# A dictionary per format (fuzz/dict/): each target gets those of the
# formats it reads, and the pieces every text is made of.
dicts=$dir/dicts
mkdir -p "$dicts"
all_formats="text mdvd tm sr mpl2"
dict_of() {
  case $1 in
    mpl2) echo "text mpl2 sr" ;;
    srtime) echo "text sr numbers" ;;
    numbers) echo "numbers" ;;
    video) echo "avi" ;;
    cli) echo "cli" ;;
    *) echo "$all_formats" ;;
  esac
}

# Inputs are kept short: the checkers read every input several times over,
# and what goes wrong in a subtitle file goes wrong within a few blocks.
# Short inputs run an order of magnitude more often in the same time.
failed=()
for target in "${targets[@]}"; do
  corpus=$dir/corpus/$target
  artifacts=$dir/artifacts/$target
  log=$dir/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  dict=$dicts/$target.dict
  : >"$dict"
  for part in $(dict_of "$target"); do cat "$top/fuzz/dict/$part.dict" >>"$dict"; done
  case $target in
    join) first=$seeds/join; maxlen=4096 ;;
    numbers) first=$seeds/numbers; maxlen=512 ;;
    video) first=$seeds/video; maxlen=8192 ;;
    cli) first=$seeds/cli; maxlen=512 ;;
    *) first=$seeds/text; maxlen=2048 ;;
  esac
  printf 'fuzz %-8s %4d s ... ' "$target" "$each"
  status=0
  "$dir/fuzz/vorin_fuzz_$target" -max_total_time="$each" -seed="${VORIN_FUZZ_SEED:-1}" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$maxlen" -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" "$first" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "clean, ${runs:-?} runs"
  else
    echo "FAILED (exit $status)"
    grep -E 'broken invariant|ERROR: |SUMMARY: |Test unit written to' "$log" | head -8 | sed 's/^/    /'
    echo "    log: $log"
    echo "    again: $dir/fuzz/vorin_fuzz_$target <the input written above>"
    failed+=("$target")
  fi
done

echo "fuzzing took $(($(date +%s) - started)) s in all"
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target clean"
