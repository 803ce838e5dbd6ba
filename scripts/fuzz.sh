#!/usr/bin/env bash
# A bounded libFuzzer run: builds every executable target whose name ends in
# "_fuzz" with clang in its own build folder and runs them all in parallel
# for VANTREL_FUZZ_SECONDS (30) seconds each. Without clang it says so and
# succeeds. Seeds for the format readers are made here by the outside tools
# when they are installed; corpora grow in the build folder between runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTREL_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${VANTREL_FUZZ_SECONDS:-30}
jobs=${VANTREL_JOBS:-$(nproc)}

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang is not installed; fuzz run skipped"
  exit 0
fi

CC=clang CXX=clang++ cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_BUILD_FUZZ=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >"$build_dir.configure.log" 2>&1 ||
  { cat "$build_dir.configure.log"; exit 1; }
mapfile -t targets < <(ninja -C "$build_dir" -t targets all | sed -n 's/^\([A-Za-z0-9_.+-]*_fuzz\): .*/\1/p' | grep -v '^cmake_' | sort -u)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no *_fuzz targets"
  exit 0
fi
# Keep going past a target that does not build: the others still run, and
# the run fails at the end.
build_failed=0
cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}" -- -k 0 || build_failed=1

# Seeds: small real files, so the readers get past magic numbers and checksums.
seeds=$build_dir/seeds
make_seeds() {
  rm -rf "$seeds" && mkdir -p "$seeds"/{id3v1_fuzz,id3v2_fuzz,ogg_fuzz,wav_fuzz,cddb_replies_fuzz,bmp_fuzz,localcddb_entry_fuzz}
  # CDDB replies: the first byte is what the match handler answers.
  printf '\x00211 Found inexact matches\r\nrock 05016602 A / B\r\njazz 0a0b0c0d C / D\r\n.\r\n' \
    >"$seeds/cddb_replies_fuzz/query"
  printf '\x01210 rock 05016602\r\n# xmcd\r\nDTITLE=A / B\r\nTTITLE0=One\r\n.' >"$seeds/cddb_replies_fuzz/read"
  printf '\x00210 OK\r\na.example http 80 /~cddb/cddb.cgi N0 W0 Site one\nb.example cddbp 8880 - N1 W1 Two\r.\r\n' \
    >"$seeds/cddb_replies_fuzz/sites"
  # Skin bitmaps: 24-bit 2 x 2, and 4 x 2 in RLE8 and RLE4 (a run, the absolute mode, a delta, the end code).
  local h24='BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\2\0\0\0\2\0\0\0\1\0\x18\0\0\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
  printf "$h24"'\xff\0\0\0\xff\0\0\0\0\0\xff\x10\x20\x30\0\0' >"$seeds/bmp_fuzz/rgb24.bmp"
  local rle='\x28\0\0\0\4\0\0\0\2\0\0\0\1\0'
  local pal='\x10\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0\0\0\0\0\0\0\xff\0\xff\0\0\0'
  printf 'BM\x4c\0\0\0\0\0\0\0\x3e\0\0\0'"$rle"'\x08\0\1\0\0\0'"$pal"'\4\1\0\0\0\3\0\1\0\0\0\2\1\0\0\1' \
    >"$seeds/bmp_fuzz/rle8.bmp"
  printf 'BM\x4a\0\0\0\0\0\0\0\x3e\0\0\0'"$rle"'\x04\0\2\0\0\0'"$pal"'\4\x10\0\0\0\3\x01\x00\0\1' \
    >"$seeds/bmp_fuzz/rle4.bmp"
  printf '%s\n' '# xmcd' '#' '# Track frame offsets:' '#	150' '#	15750' '#' '# Disc length: 360 seconds' '#' \
    '# Revision: 1' '# Submitted via: vantap 1.2' '#' 'DISCID=05016602' 'DTITLE=Artist / Title' 'DYEAR=1999' \
    'DGENRE=Rock' 'TTITLE0=One \\ two' 'TTITLE1=Three\ttab' 'EXTD=Line\nbreak' 'EXTD= continued' 'EXTT0=' \
    'EXTT1=' 'PLAYORDER=' >"$seeds/localcddb_entry_fuzz/entry.txt"
  command -v sox >/dev/null 2>&1 || return 0
  local t=$seeds/tmp && mkdir -p "$t"
  sox -n -r 8000 -c 1 -b 16 "$t/tone.wav" synth 0.05 sine 440 2>/dev/null || return 0
  cp "$t/tone.wav" "$seeds/wav_fuzz/pcm.wav"
  sox -n -r 8000 -c 2 -e ima-adpcm "$seeds/wav_fuzz/ima.wav" synth 0.05 sine 440 2>/dev/null || true
  sox -n -r 8000 -c 1 -e u-law "$seeds/wav_fuzz/ulaw.wav" synth 0.05 sine 440 2>/dev/null || true
  if command -v oggenc >/dev/null 2>&1; then
    oggenc -Q -t Title -a Artist -N 3/12 -o "$seeds/ogg_fuzz/tone.ogg" "$t/tone.wav" || true
  fi
  if command -v lame >/dev/null 2>&1; then
    lame --quiet -b 8 --tt Title --ta Artist --tn 3 --add-id3v2 "$t/tone.wav" "$t/tagged.mp3" || true
    [ -f "$t/tagged.mp3" ] && tail -c 128 "$t/tagged.mp3" >"$seeds/id3v1_fuzz/tag.bin"
    [ -f "$t/tagged.mp3" ] && head -c 2048 "$t/tagged.mp3" >"$seeds/id3v2_fuzz/lame.bin"
    if command -v mid3v2 >/dev/null 2>&1 && [ -f "$t/tagged.mp3" ]; then
      cp "$t/tagged.mp3" "$t/m.mp3" && mid3v2 -t 'Tïtle' -c 'comment' -g Rock "$t/m.mp3" >/dev/null 2>&1 &&
        head -c 2048 "$t/m.mp3" >"$seeds/id3v2_fuzz/mutagen.bin" || true
    fi
    [ -f "$seeds/ogg_fuzz/tone.ogg" ] && [ -f "$seeds/id3v2_fuzz/lame.bin" ] &&
      cat "$seeds/id3v2_fuzz/lame.bin" "$seeds/ogg_fuzz/tone.ogg" >"$seeds/ogg_fuzz/id3-in-front.ogg"
  fi
  rm -rf "$t"
}
make_seeds

# Leaks inside outside libraries that our code cannot free (see the file).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/fuzz/lsan.supp:print_suppressions=0"

pids=()
for t in "${targets[@]}"; do
  bin=$(find "$build_dir" -type f -name "$t" -perm -u+x | head -n 1)
  if [ -z "$bin" ]; then
    echo "fuzz: $t was not built"
    pids+=("")
    continue
  fi
  corpus=$build_dir/corpus/$t && mkdir -p "$corpus"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$build_dir/crash-$t-")
  dict=$(find "$here/fuzz" -maxdepth 1 -name "$t.dict" | head -n 1)
  [ -n "$dict" ] && args+=(-dict="$dict")
  dirs=("$corpus")
  [ -d "$seeds/$t" ] && dirs+=("$seeds/$t")
  "$bin" "${args[@]}" "${dirs[@]}" >"$build_dir/$t.log" 2>&1 &
  pids+=($!)
done

failed=$build_failed
for i in "${!targets[@]}"; do
  [ -n "${pids[$i]}" ] || continue
  if wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build_dir/${targets[$i]}.log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "fuzz: ${targets[$i]} FAILED; log: $build_dir/${targets[$i]}.log"
    tail -n 40 "$build_dir/${targets[$i]}.log"
    failed=1
  fi
done
exit $failed
