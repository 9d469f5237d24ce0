#!/usr/bin/env bash
# Writes the screen gallery into OUT (default build/gallery): one picture per screen state,
# <subsystem>-<screen>-<state>-<width>x<height>.png, with its draw record (.draws.tsv), the layout
# check's findings.tsv and summary.tsv, index.html (every picture with its name and its findings),
# contact.png (all of them small on one sheet), unreached.tsv (states that could not be opened) and
# run.log (what the program said meanwhile); and the round film: a hole played on program time on
# Wrenfold Links (clear, noon) and Gorsebeck Heath (heavy rain, evening), its frames kept at named
# moments as 6-film<course>-<nn><moment>-<size>.png with their draw records, checked by the layout
# check's film checks and shown under their own heading.
#
#   scripts/gallery.sh [OUT]
#
# It builds what it needs (a release build with the tests' support in build/gallery-release, or
# the build folder GALLERY_BUILD names) and draws on the offscreen device (Mesa through EGL, no
# display needed). GALLERY_ONLY=<state>,<state> (names without the size) draws only those states,
# GALLERY_SIZE=800x600 (or 1024x768) only that screen size;
# GALLERY_TIMEOUT (seconds, default 3600) bounds the whole run; GALLERY_JOBS=<n> (default 1) draws
# it with n gallery processes side by side. GALLERY_FILM=0 leaves the film out, GALLERY_ONLY=film
# draws the film alone; it is played beside the screens by a process of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/gallery}")
build=$(realpath -m "${GALLERY_BUILD:-$root/build/gallery-release}")
"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=ON >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target screen_gallery layoutcheck

rm -rf "$out"
mkdir -p "$out"
echo "Drawing the gallery into $out"
status=0
# The lobbies' other players: a second copy of the gallery program on loopback, until its ports
# file is taken away.
peer_file="$out/.peer-ports"
QUILLON_GALLERY_PEER_FILE="$peer_file" "$build/Tests/screen_gallery" --gtest_filter=ScreenGallery.HostsTheLobbyPeers \
  --gtest_brief=1 >"$out/peer.log" 2>&1 &
peer=$!
for _ in $(seq 600); do [ -s "$peer_file" ] || ! kill -0 "$peer" 2>/dev/null && break; sleep 0.1; done
export QUILLON_GALLERY_PEER=$(cat "$peer_file" 2>/dev/null || true)
jobs=${GALLERY_JOBS:-1}
only=${GALLERY_ONLY:-}
# The round film, played by a process of its own into a folder of its own meanwhile.
film=
if [ "${GALLERY_FILM:-1}" != 0 ] && { [ -z "$only" ] || [ "$only" = film ]; }; then
  mkdir -p "$out/part-film"
  QUILLON_GALLERY_DIR="$out/part-film" QUILLON_GALLERY_SIZE="${GALLERY_SIZE:-}" timeout "${GALLERY_TIMEOUT:-3600}" \
    "$build/Tests/screen_gallery" --gtest_filter=ScreenGallery.WritesTheRoundFilm --gtest_brief=1 \
    >"$out/part-film/run.log" 2>&1 &
  film=$!
fi
[ "$only" = film ] && jobs=0
# A state that does not settle is ended by the gallery itself; the time limit is for anything else.
if [ "$jobs" -eq 0 ]; then
  : # the film alone
elif [ "$jobs" -le 1 ]; then
  QUILLON_GALLERY_DIR="$out" QUILLON_GALLERY_ONLY="${GALLERY_ONLY:-}" QUILLON_GALLERY_SIZE="${GALLERY_SIZE:-}" timeout "${GALLERY_TIMEOUT:-3600}" \
    "$build/Tests/screen_gallery" --gtest_filter=ScreenGallery.WritesEveryState --gtest_brief=1 >"$out/run.log" 2>&1 ||
    status=$?
else
  # Each process draws every n-th state into a folder of its own; their pictures, unreached states and
  # logs are then gathered, and the contact sheet made of them all.
  pids=()
  for ((part = 0; part < jobs; ++part)); do
    mkdir -p "$out/part-$part"
    QUILLON_GALLERY_DIR="$out/part-$part" QUILLON_GALLERY_PART="$part/$jobs" QUILLON_GALLERY_ONLY="${GALLERY_ONLY:-}" QUILLON_GALLERY_SIZE="${GALLERY_SIZE:-}" \
      timeout "${GALLERY_TIMEOUT:-3600}" "$build/Tests/screen_gallery" --gtest_filter=ScreenGallery.WritesEveryState \
      --gtest_brief=1 >"$out/part-$part/run.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
  for ((part = 0; part < jobs; ++part)); do
    cat "$out/part-$part/run.log" >>"$out/run.log"
    cat "$out/part-$part/unreached.tsv" >>"$out/unreached.tsv" 2>/dev/null || true
    rm -f "$out/part-$part/run.log" "$out/part-$part/unreached.tsv" "$out/part-$part/contact.png"
    find "$out/part-$part" -maxdepth 1 -type f -exec mv -t "$out" {} +
    rmdir "$out/part-$part"
  done
fi
if [ -n "$film" ]; then
  wait "$film" || status=$?
  cat "$out/part-film/run.log" >>"$out/run.log"
  cat "$out/part-film/unreached.tsv" >>"$out/unreached.tsv" 2>/dev/null || true
  rm -f "$out/part-film/run.log" "$out/part-film/unreached.tsv"
  find "$out/part-film" -maxdepth 1 -type f -exec mv -t "$out" {} +
  rmdir "$out/part-film"
fi
# The contact sheet of every picture there, the film's under its own heading.
QUILLON_GALLERY_SHEET="$out" "$build/Tests/screen_gallery" --gtest_filter=ScreenGallery.WritesTheContactSheetOfAFolder \
  --gtest_brief=1 >>"$out/run.log" 2>&1 || status=$?
rm -f "$peer_file"
wait "$peer" || echo "gallery: the lobby peers failed; see $out/peer.log" >&2
if [ "$status" -ne 0 ]; then
  tail -n 20 "$out/run.log" >&2
  echo "gallery: the gallery program failed (exit $status); see $out/run.log" >&2
fi
"$build/layoutcheck" "$out" "$build/Data/Image/Bitmaps.txt" "$build/Data/Image/Pictures" \
  "$root/Tests/Gallery/allowed-overlaps.txt"

# The page: every picture, its name and its findings.
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Screen gallery</title><style>'
  echo 'body{font-family:sans-serif;background:#222;color:#ddd} figure{display:inline-block;vertical-align:top;'
  echo 'margin:8px;width:420px} img{width:400px;border:1px solid #555} li{font-size:12px} .none{color:#8c8}</style>'
  echo '</head><body><h1>Screen gallery</h1><pre>'
  sed 's/&/\&amp;/g; s/</\&lt;/g' "$out/summary.tsv"
  echo '</pre><p><a href="contact.png">contact sheet</a> · <a href="findings.tsv">findings.tsv</a>'
  echo ' · <a href="unreached.tsv">unreached states</a></p>'
  figure() {
    local name=$1
    echo "<figure id=\"$name\"><a href=\"$name.png\"><img src=\"$name.png\" alt=\"$name\"></a><figcaption>$name"
    echo " · <a href=\"$name.draws.tsv\">draw record</a><ul>"
    awk -F'\t' -v name="$name" 'NR > 1 && $1 == name {
        gsub(/&/, "\\&amp;", $4); gsub(/</, "\\&lt;", $4); print "<li><b>" $3 "</b> " $4 "</li>"; found = 1 }
      END { if (!found) print "<li class=\"none\">no findings</li>" }' "$out/findings.tsv"
    echo '</ul></figcaption></figure>'
  }
  for picture in "$out"/*.png; do
    name=$(basename "$picture" .png)
    [ "$name" = contact ] && continue
    case "$name" in *-film*) continue ;; esac
    figure "$name"
  done
  echo '<h2 id="film">The round film</h2>'
  echo '<p>A hole played on program time, frame by frame at its named moments (see README, the screen gallery).</p>'
  for picture in "$out"/*-film*.png; do
    [ -e "$picture" ] || continue
    figure "$(basename "$picture" .png)"
  done
  echo '</body></html>'
} >"$out/index.html"

missing=$(grep -cE 'is not in the (text|bitmap) table|cannot be read|no picture' "$out/run.log" || true)
touch "$out/unreached.tsv"
echo "Pictures: $(find "$out" -name '*-*x*.png' | wc -l); unreached states: $(wc -l <"$out/unreached.tsv");" \
  "missing texts or pictures told: $missing"
echo "Open $out/index.html"
exit "$status"
