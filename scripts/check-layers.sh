#!/usr/bin/env bash
# Refuses an #include that crosses the layers, naming file and line:
#  - Source/Platform includes nothing above it;
#  - Source/Libraries, model/ and scene/ include nothing of the program's folders;
#  - shell/ and controls/ include nothing of app/, the subsystem folders or the
#    root shells (AppShell, GameShell, SessionShell);
#  - the shell core includes nothing of controls/;
#  - the core headers (shell core, model/, scene/, Source/Libraries) include the
#    narrow Win32 and Mfc headers they use, not the Mfc/Afx.h or Win32/Windows.h
#    umbrellas, so a change to one platform header does not rebuild every screen.
#  - the subsystem folders and app/ name the root's screen ids through
#    shell/ScreenIds.h and reach the root through shell/RootServices.h; only the
#    files of root_callers, which really call the root shell, include AppShell.h;
#  - hud/ includes of round/ only its small headers (round_for_hud), none of the
#    round's shells, so the round owns the HUD and not the other way round.
# The layers are described in docs/DESIGN.md.
# tools/, bench/ and Tests/ may include any layer. Usage: check-layers.sh [tree]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
src="$root/Source"
ui="$src/Game/Interface"
[ -d "$src" ] || { echo "check-layers: no Source folder under $root" >&2; exit 2; }

subsystems="round presentation hud scores setup menus creator career records designer online"
core_shell="Shell GolfShell ShellRegistry AnimationShell DisplayableShell AnimatedDisplayShell"
# Files of the subsystems and app/ that call the root shell itself (its session
# moves, its packet hand-over, its children), relative to Source/Game/Interface.
root_callers="app/GolfApp.cpp app/MainFrame.cpp career/SaveRestoreShell.cpp hud/ClubIndicatorShell.cpp
  hud/InterfaceControlShell.cpp menus/MovieShell.cpp round/GameLevelDriving.cpp round/GameLevelMenu.cpp
  round/GameLevelShell.cpp round/NetworkSessionShell.cpp round/PairingShell.cpp round/PlayerControlShell.cpp
  round/RunningRound.cpp round/ShotShell.cpp scores/EndGameShell.cpp"
root_callers=$(echo $root_callers)  # one blank between names
round_for_hud="round/InRoundPackets.h round/RoundStates.h round/RunningRound.h"

failures=0
fail() {  # file line message
  echo "${1#"$root"/}:$2: $3"
  failures=$((failures + 1))
}

# Where an include resolves: the including file's own folder first, then the
# include roots of the build. Sets where to platform, libraries or program (and
# inner to the path inside Source/Game/Interface), or to nothing for a file
# outside the tree (the standard library, a system header).
resolve() {  # including-file included-path
  local here=${1%/*} path=$2 full
  where="" inner=""
  for full in "$here/$path" "$src/Platform/$path" "$src/Libraries/$path" "$ui/$path"; do
    [ -f "$full" ] || continue
    [[ "$full" == */../* ]] && full=$(realpath -m "$full")
    case "$full" in
      "$src/Platform/"*) where=platform ;;
      "$src/Libraries/"* | "$ui/model/"* | "$ui/scene/"*) where=libraries ;;
      "$ui/"*)
        where=program
        inner=${full#"$ui"/}
        ;;
    esac
    return
  done
}

check_include() {  # file line included-path
  local file=$1 lineno=$2 path=$3 rel=${1#"$src"/} layer top base
  base=${file##*/}
  base=${base%.*}
  case "$rel" in
    Platform/*) layer=platform ;;
    Libraries/* | Game/Interface/model/* | Game/Interface/scene/*) layer=libraries ;;
    Game/Interface/shell/* | Game/Interface/controls/*) layer=toolkit ;;
    *) layer=program ;;
  esac
  resolve "$file" "$path"
  case "$layer:$where" in
    platform:libraries | platform:program)
      fail "$file" "$lineno" "the platform layer includes \"$path\" from a layer above it" ;;
    libraries:program)
      fail "$file" "$lineno" "the libraries layer includes \"$path\" of the program" ;;
    toolkit:program)
      top=root
      [[ "$inner" == */* ]] && top=${inner%%/*}
      if [ "$top" = app ] || [[ " $subsystems " == *" $top "* ]]; then
        fail "$file" "$lineno" "shell/ and controls/ include \"$path\" of $top/"
      elif [ "$top" = root ]; then
        fail "$file" "$lineno" "shell/ and controls/ include the root shell \"$path\""
      elif [ "$top" = controls ] && [[ "$rel" == Game/Interface/shell/* ]] && [[ " $core_shell " == *" $base "* ]]; then
        fail "$file" "$lineno" "the shell core includes \"$path\" of controls/"
      fi
      ;;
  esac
  if [ "$layer" = program ] && [ "$where" = program ] && [[ "$rel" == Game/Interface/*/* ]]; then
    local own=${rel#Game/Interface/}
    local folder=${own%%/*}
    if [ "$inner" = AppShell.h ] && [[ " $root_callers " != *" $own "* ]]; then
      fail "$file" "$lineno" "includes the root shell \"$path\"; name screen ids through shell/ScreenIds.h, or list the file in root_callers if it calls the root"
    fi
    if [ "$folder" = hud ] && [[ "$inner" == round/* ]] && [[ " $round_for_hud " != *" $inner "* ]]; then
      fail "$file" "$lineno" "hud/ includes \"$path\" of round/; use the round's small headers ($round_for_hud)"
    fi
  fi
  if [[ "$file" == *.h ]] && { [ "$path" = Mfc/Afx.h ] || [ "$path" = Win32/Windows.h ]; }; then
    case "$rel" in
      Libraries/* | Game/Interface/model/* | Game/Interface/scene/*) ;;
      Game/Interface/shell/*) [[ " $core_shell " == *" $base "* ]] || return 0 ;;
      *) return 0 ;;
    esac
    fail "$file" "$lineno" "a core header includes the umbrella \"$path\"; include the narrow headers it uses"
  fi
  return 0
}

# One pass of grep over the tree: file:line:"path" for every quoted include.
while IFS= read -r record; do
  file=${record%%:*}
  record=${record#*:}
  lineno=${record%%:*}
  path=${record#*\"}
  path=${path%%\"*}
  check_include "$file" "$lineno" "$path"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)

if [ "$failures" -ne 0 ]; then
  echo "check-layers: $failures include(s) cross the layers" >&2
  exit 1
fi
