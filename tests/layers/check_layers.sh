#!/bin/sh
# Keeps the layering of the source tree, reading every #include of our sources:
# - the engine's modules form the stack below; a module includes itself and the modules
#   listed after it, nothing else of ours (so no engine file includes the game or app/);
# - the game (every top-level folder that is not in NOT_GAME) has an order of its own:
#   shell/ < world/ < the activities < game/. A folder includes itself and the folders
#   below it; every game folder but those three is an activity, and activities never
#   include each other (so a new activity folder counts without a change here);
# - the game includes no SDL, OpenGL, ImGui, Bullet or OpenCV header, none of the engine modules
#   that carry them, no engine-internal header and nothing of app/. A header of engine/ is
#   engine-internal when one of its first five lines begins "// Engine-internal"; an
#   engine header outside the backends that includes one of those libraries must say so.
# Usage: check_layers.sh [SOURCE_DIR]. Prints one line per broken rule; exits 1 if any.
set -eu
cd "${1:-.}"

# Top-level folders that are not the game. A new activity folder is game without a change here.
# web/ is the browser build's page, server and library check (its smoke program uses the libraries
# directly, as a front end would).
NOT_GAME="engine app tests bench docs assets scripts cmake web"

# The game's order below and above its activities.
GAME_BELOW_ACTIVITIES="shell world"  # lowest first
GAME_ABOVE_ACTIVITIES="game"
GAME_ORDER="shell < world < activities < game"

# The engine's stack, lowest first: "module: what it may include besides itself".
# A folder of engine/ that is missing here is an error, so a new module is placed on purpose.
ENGINE_STACK='
engine/core:
engine/platform:
engine/ar: engine/core engine/platform
engine/text: engine/core
engine/physics: engine/core
engine/anim: engine/core
engine/audio: engine/core
engine/input: engine/core
engine/render: engine/core engine/text
engine/ui: engine/core engine/platform engine/text engine/input engine/anim
engine/render/gl: engine/core engine/platform engine/text engine/render
engine/ui/imgui: engine/core engine/platform engine/text engine/render engine/render/gl engine/ui
engine/desktop: engine/core engine/platform engine/text engine/audio engine/input engine/render engine/render/gl engine/ui engine/ui/imgui
engine/web: engine/core engine/platform engine/text engine/audio engine/input engine/render engine/render/gl engine/ui engine/ui/imgui engine/desktop engine/ar
'

# Engine modules whose headers bring SDL, OpenGL or ImGui: for the front ends in app/ only.
BACKENDS="engine/render/gl engine/ui/imgui engine/desktop engine/web"

# Third-party headers the game must not include (OpenCV stays inside engine/ar) (shell patterns on the include's path).
FORBIDDEN_IN_GAME='SDL* GL/* GLES*/* EGL/* KHR/* epoxy/* imgui* bt[A-Z]* Bullet* LinearMath/* bullet/* opencv2/*'

is_in() {  # is_in WORD LIST
  case " $2 " in *" $1 "*) return 0 ;; esac
  return 1
}

sources() {  # every C and C++ source under $1
  find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.inl' \) |
    LC_ALL=C sort
}

includes() {  # "line path" for every #include of file $1
  grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" |
    sed -E 's/^([0-9]+):[^<"]*[<"]([^>"]*)[>"].*/\1 \2/'
}

top_folders=""
game=""
for dir in */; do
  dir=${dir%/}
  [ -f "$dir/CMakeCache.txt" ] && continue  # a build tree
  top_folders="$top_folders $dir"
  is_in "$dir" "$NOT_GAME" || game="$game $dir"
done

# Where a game folder stands in the game's order: shell 0, world 1, an activity 2, game 3.
game_level() {
  level=0
  for below in $GAME_BELOW_ACTIVITIES; do
    [ "$1" = "$below" ] && { echo "$level"; return; }
    level=$((level + 1))
  done
  if is_in "$1" "$GAME_ABOVE_ACTIVITIES"; then echo $((level + 1)); else echo "$level"; fi
}
ACTIVITY_LEVEL=$(game_level "")

# The engine-internal headers, by their marker line.
internal=""
if [ -d engine ]; then
  for file in $(sources engine | grep '\.h$'); do
    head -n 5 "$file" | grep -q '^// Engine-internal' && internal="$internal $file"
  done
fi

set -f  # from here on, patterns are matched with case, never expanded against files

is_ours() {  # an include path that names one of our top-level folders
  is_in "${1%%/*}" "$top_folders"
}

is_forbidden_in_game() {
  for pattern in $FORBIDDEN_IN_GAME; do
    # shellcheck disable=SC2254 # the pattern is meant to match
    case $1 in $pattern) return 0 ;; esac
  done
  return 1
}

check_engine() {
  [ -d engine ] || return 0
  sources engine | while read -r file; do
    module=${file%/*}
    if ! printf '%s\n' "$ENGINE_STACK" | grep -q "^$module:"; then
      echo "$file: $module is not in the engine's stack (add it to ENGINE_STACK in tests/layers/check_layers.sh)"
      continue
    fi
    allowed=$(printf '%s\n' "$ENGINE_STACK" | sed -n "s#^$module: *##p")
    includes "$file" | while read -r line path; do
      if ! is_ours "$path"; then
        # A header the game could include must not bring what the game may not include.
        case $file in *.h) ;; *) continue ;; esac
        is_in "$module" "$BACKENDS" && continue
        is_in "$file" "$internal" && continue
        is_forbidden_in_game "$path" &&
          echo "$file:$line: includes $path: a header that brings SDL, OpenGL, ImGui or Bullet is engine-internal (begin a line of its opening comment with \"// Engine-internal\")"
        continue
      fi
      target=${path%/*}
      [ "$target" = "$module" ] && continue
      case $path in
        engine/*) is_in "$target" "$allowed" ||
          echo "$file:$line: includes $path: $module may include only ${allowed:-itself}" ;;
        *) echo "$file:$line: includes $path: the engine includes nothing of the game or app/" ;;
      esac
    done
  done
}

check_game() {
  for dir in $game; do
    level=$(game_level "$dir")
    sources "$dir" | while read -r file; do
      includes "$file" | while read -r line path; do
        top=${path%%/*}
        if is_forbidden_in_game "$path"; then
          echo "$file:$line: includes $path: the game includes no SDL, OpenGL, ImGui or Bullet header"
        elif is_in "${path%/*}" "$BACKENDS"; then
          echo "$file:$line: includes $path: ${path%/*} is a front end's backend, not for the game"
        elif is_in "$path" "$internal"; then
          echo "$file:$line: includes $path: it is engine-internal, not for the game"
        elif [ "$top" = app ]; then
          echo "$file:$line: includes $path: the game includes nothing of app/"
        elif [ "$top" != "$dir" ] && is_in "$top" "$game"; then
          target=$(game_level "$top")
          if [ "$target" -eq "$ACTIVITY_LEVEL" ] && [ "$level" -eq "$ACTIVITY_LEVEL" ]; then
            echo "$file:$line: includes $path: activities never include each other"
          elif [ "$target" -ge "$level" ]; then
            echo "$file:$line: includes $path: $top/ stands above $dir/ in the game's order ($GAME_ORDER)"
          fi
        fi
      done
    done
  done
}

report=$(check_engine; check_game)
if [ -n "$report" ]; then
  printf '%s\n' "$report"
  echo "check_layers: $(printf '%s\n' "$report" | wc -l | tr -d ' ') include(s) break the layering"
  exit 1
fi
echo "check_layers: the engine stack, the game's order and its includes are clean"
