#!/bin/sh
# Runs check_layers.sh on small trees that each break one rule with one include (and on a
# clean one), so a check that stopped seeing a rule fails here rather than passing quietly.
set -eu
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# A tree with the engine's stack (an engine-internal header among it, bringing Bullet), the
# game's folders in their order, app/ and a build tree holding a header the checks must not
# read.
base_tree() {
  for file in engine/core/math.h engine/core/sequence_scheduler.h engine/physics/collider.h \
    engine/physics/body_record.h engine/render/camera.h engine/ui/ui_text.h engine/desktop/desktop_window.h \
    shell/game_manager.h world/shell_scene.h falling_rocks/rock.h velocy_run/runner.cpp museum/museum_manager.h \
    game/game_world.h app/runner/script_runner.h; do
    mkdir -p "$1/${file%/*}"
    printf '#pragma once\n#include <vector>\n' > "$1/$file"
  done
  printf '// Engine-internal: the scene'"'"'s own.\n' >> "$1/engine/core/sequence_scheduler.h"
  printf '// Engine-internal, includes Bullet.\n#include <btBulletDynamicsCommon.h>\n' >> "$1/engine/physics/body_record.h"
  printf '#include "engine/core/math.h"\n' >> "$1/shell/game_manager.h"
  printf '#include "shell/game_manager.h"\n' >> "$1/world/shell_scene.h"
  printf '#include "shell/game_manager.h"\n#include "world/shell_scene.h"\n' >> "$1/falling_rocks/rock.h"
  # A folder the check names nowhere: an activity like the others.
  printf '#include "shell/game_manager.h"\n#include "world/shell_scene.h"\n' >> "$1/museum/museum_manager.h"
  printf '#include "falling_rocks/rock.h"\n#include "velocy_run/runner.h"\n#include "world/shell_scene.h"\n' \
    >> "$1/game/game_world.h"
  mkdir -p "$1/build"
  : > "$1/build/CMakeCache.txt"
  printf '#include <SDL.h>\n#include "app/runner/script_runner.h"\n' > "$1/build/generated.h"
}

# expect NAME FILE INCLUDE REPORT: FILE gains `#include INCLUDE`; REPORT is a part of the
# line the check must print (empty: the tree is clean and the check passes).
expect() {
  tree="$tmp/$1"
  base_tree "$tree"
  mkdir -p "$tree/${2%/*}"
  printf '#include %s\n' "$3" >> "$tree/$2"
  status=0
  out=$(sh "$check" "$tree" 2>&1) || status=$?
  if [ -z "$4" ]; then
    [ "$status" -eq 0 ] && return 0
  else
    # One line, naming the file and the broken rule.
    [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$out" | grep -c "^$2")" -eq 1 ] &&
      case $out in *"$4"*) return 0 ;; esac
  fi
  echo "FAILED $1: status $status, report:"
  printf '%s\n' "$out" | sed 's/^/  /'
  failures=$((failures + 1))
}

expect CleanTree shell/game_manager.h '"engine/render/camera.h"' ''
expect EngineIncludesTheShell engine/core/math.h '"shell/game_manager.h"' 'the engine includes nothing of the game'
expect EngineIncludesAnActivity engine/render/camera.h '"velocy_run/runner.h"' 'the engine includes nothing of the game'
expect EngineIncludesApp engine/ui/ui_text.h '"app/runner/script_runner.h"' 'nothing of the game or app/'
expect PhysicsIncludesRender engine/physics/collider.h '"engine/render/camera.h"' 'engine/physics may include only engine/core'
expect RenderIncludesUi engine/render/camera.h '"engine/ui/ui_text.h"' 'engine/render may include only engine/core engine/text'
expect CoreIncludesAnything engine/core/math.h '"engine/physics/collider.h"' 'engine/core may include only itself'
expect ModuleOutsideTheStack engine/newmodule/thing.h '<vector>' 'engine/newmodule is not in the engine'
expect ShellIncludesSdl shell/game_manager.h '<SDL.h>' 'no SDL, OpenGL, ImGui or Bullet header'
expect ActivityIncludesBullet velocy_run/runner.cpp '<btBulletDynamicsCommon.h>' 'no SDL, OpenGL, ImGui or Bullet header'
expect ShellIncludesEpoxy shell/game_manager.h '<epoxy/gl.h>' 'no SDL, OpenGL, ImGui or Bullet header'
expect ShellIncludesImGui shell/game_manager.h '"imgui.h"' 'no SDL, OpenGL, ImGui or Bullet header'
expect ShellIncludesABackend shell/game_manager.h '"engine/desktop/desktop_window.h"' "engine/desktop is a front end's backend"
expect ActivityIncludesApp velocy_run/runner.cpp '"app/runner/script_runner.h"' 'the game includes nothing of app/'
expect ShellIncludesWorld shell/game_manager.h '"world/shell_scene.h"' "world/ stands above shell/ in the game's order"
expect ShellIncludesTheGame shell/game_manager.h '"game/game_world.h"' "game/ stands above shell/"
expect ShellIncludesAnActivity shell/game_manager.h '"velocy_run/runner.h"' "velocy_run/ stands above shell/"
expect WorldIncludesAnActivity world/shell_scene.h '"falling_rocks/rock.h"' "falling_rocks/ stands above world/"
expect WorldIncludesTheGame world/shell_scene.h '"game/game_world.h"' "game/ stands above world/"
expect ActivityIncludesTheGame falling_rocks/rock.h '"game/game_world.h"' "game/ stands above falling_rocks/"
expect ActivityIncludesAnother velocy_run/runner.cpp '"falling_rocks/rock.h"' 'activities never include each other'
expect NewFolderIsAnActivity museum/museum_manager.h '"velocy_run/runner.h"' 'activities never include each other'
expect TheGameIncludesEveryActivity game/game_world.h '"museum/museum_manager.h"' ''
expect ActivityIncludesAnEngineInternalHeader falling_rocks/rock.h '"engine/physics/body_record.h"' 'engine-internal, not for the game'
expect ShellIncludesAnEngineInternalHeader shell/game_manager.h '"engine/core/sequence_scheduler.h"' 'engine-internal, not for the game'
expect EngineHeaderBringsBulletUnmarked engine/physics/collider.h '<btBulletDynamicsCommon.h>' 'is engine-internal (begin a line'

if [ "$failures" -gt 0 ]; then
  echo "check_layers_test: $failures case(s) failed"
  exit 1
fi
echo "check_layers_test: every rule is seen"
