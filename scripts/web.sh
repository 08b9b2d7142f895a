#!/usr/bin/env bash
# The browser build (WebAssembly, WebGL 2), beside the desktop one, from the same sources.
#
#   scripts/web.sh                 libraries if missing or stale, then the game into build-web/
#   scripts/web.sh deps [--refresh] only the libraries, into the cache (a no-op when up to date;
#                                  --refresh asks Debian for newer sources and rebuilds those)
#   scripts/web.sh smoke           a tiny program over every library, into build-web-smoke/
#   scripts/web.sh --serve [--host ADDR] [--port N] [--https] [--dir DIR]
#                                  serves build-web/ (loopback unless --host says otherwise)
#   scripts/web.sh --test          the browser test: headless Chromium against the served game
#   scripts/web.sh --bench         every scene of bench/scenes timed in headless Chromium beside
#                                  the native game's work (FRAMES per scene, 600; ROUNDS, 3),
#                                  then the menu with the camera on and without (CAMERA_SECONDS
#                                  each, 10); BENCH=scenes or BENCH=camera runs one of the two
#
# The libraries are built from Debian's own source packages with emcc, static, into
# ${WOOL_WEB_CACHE:-.cache/web}; docs/web.md describes the cache's layout and the steps.
# JOBS sets the build's parallelism (default: the number of cores).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${WOOL_WEB_CACHE:-$here/.cache/web}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

mode=build
refresh=0
host=127.0.0.1
port=8080
https=0
serve_dir="$here/build-web"
while (($#)); do
  case "$1" in
    deps | build | smoke) mode="$1" ;;
    --refresh) refresh=1 ;;
    --serve) mode=serve ;;
    --test) mode="test" ;;
    --bench) mode=bench ;;
    --host) host="${2:?--host needs an address}"; shift ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --https) https=1 ;;
    --dir) serve_dir="${2:?--dir needs a folder}"; shift ;;
    -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in '' | *[!0-9]*) echo "web: --port must be a number" >&2; exit 2 ;; esac

step() { printf '== web: %s (%s)\n' "$*" "$(date +%H:%M:%S)" >&2; }

# ---------------------------------------------------------------------------------------
# Tools, installed from Debian when missing (the same way scripts/setup.sh installs).
# ensure_tools STEP...: what each step needs (deps: the compiler and the font cutter;
# serve: the server and the certificate maker; test: the browser and the test's runner).
ensure_tools() {
  # shellcheck source=scripts/debian_packages.sh
  . "$here/scripts/debian_packages.sh"
  local pkgs=(python3) need
  for need in "$@"; do
    case "$need" in
      deps) pkgs+=(emscripten dpkg-dev cmake make pkg-config python3-fonttools fonts-dejavu-core) ;;
      serve) pkgs+=(openssl) ;;
      test)
        pkgs+=(chromium)
        # Node.js and npm from Debian only when none is on PATH: one from elsewhere brings its own npm.
        command -v node >/dev/null 2>&1 || pkgs+=(nodejs)
        command -v npm >/dev/null 2>&1 || pkgs+=(npm) ;;
    esac
  done
  install_missing_packages "${pkgs[@]}"
}

# Emscripten's output runs under Debian's Node.js only with its module folder (acorn) on
# NODE_PATH; Node 20's built-in fetch confuses the generated loader into fetching the .wasm.
node_env() {
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
}

# emcmake and emconfigure must find only the cache's own .pc files, never the host's.
emscripten_env() {
  node_env
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
  unset PKG_CONFIG_PATH
}

# ---------------------------------------------------------------------------------------
# A private apt: its own sources (deb-src twins of the machine's Debian entries), state and
# cache, so that `apt-get source` needs no root and the machine's configuration is untouched.
apt_dir="$cache/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
)
# As root apt hands downloads to its _apt user, who cannot write into our folders.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o "APT::Sandbox::User=root")

private_apt_update() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  python3 "$here/web/tools/apt_sources.py" /etc/apt >"$apt_dir/sources.list.d/debian-src.sources"
  step "reading Debian's source index"
  apt-get "${apt_opts[@]}" -q update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    echo "web: apt-get update of the private source list failed" >&2
    exit 1
  }
}

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE under $cache/src once; prints its
# folder. The folder's name carries the version (bullet-3.24+dfsg), the .dsc the revision.
fetch_source() {
  local pkg="$1" dir="$cache/src/$1"
  # A cache kept without its sources (only prefix/, stamps/ and src/*/.fetched) fetches
  # them again when a recipe changes.
  if [ ! -f "$dir/.fetched" ] || [ -z "$(find "$dir" -mindepth 1 -maxdepth 1 -type d)" ]; then
    [ -f "$apt_dir/state/lists/.updated" ] || { private_apt_update; touch "$apt_dir/state/lists/.updated"; }
    step "fetching the source of $pkg"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" -q source "$pkg" >"$dir/fetch.log" 2>&1) || {
      cat "$dir/fetch.log" >&2
      echo "web: apt-get source $pkg failed (an index older than the archive? scripts/web.sh deps --refresh)" >&2
      exit 1
    }
    local dsc
    dsc="$(cd "$dir" && ls ./*.dsc | head -n1)"
    sed -n 's/^Version: //p' "$dir/$dsc" | head -n1 >"$dir/.fetched"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

source_version() { cat "$cache/src/$1/.fetched"; }

# --refresh: reads Debian's source index again and drops every unpacked source that is not
# the newest there (a security update, a point release), so the next steps fetch and
# rebuild just those.
refresh_sources() {
  private_apt_update
  touch "$apt_dir/state/lists/.updated"
  local entry pkg newest v
  for entry in "${libraries[@]}"; do
    pkg="${entry#*:}"
    [ -f "$cache/src/$pkg/.fetched" ] || continue
    newest=""
    for v in $(apt-cache "${apt_opts[@]}" showsrc --only-source "$pkg" 2>/dev/null | sed -n 's/^Version: //p'); do
      if [ -z "$newest" ] || dpkg --compare-versions "$v" gt "$newest"; then newest="$v"; fi
    done
    if [ -n "$newest" ] && [ "$newest" != "$(source_version "$pkg")" ]; then
      echo "web: $pkg $(source_version "$pkg") -> $newest" >&2
      rm -rf "$cache/src/$pkg"
    fi
  done
}

# ---------------------------------------------------------------------------------------
# The libraries. Each builder is one function; its stamp holds its source's version and the
# hash of its own text and of the shared flags, so editing one recipe rebuilds only that one.
common_flags="-O3"
emcc_version() { emcc --version 2>/dev/null | head -n1; }

lib_stamp() { # NAME SOURCEPKG
  { declare -f "build_$1"; echo "$common_flags"; emcc_version; source_version "$2"; } | sha256sum | cut -c1-16
}

build_zlib() {
  local src="$1" b="$cache/build/zlib"
  rm -rf "$b" && cp -a "$src" "$b"
  # Its configure script, not its CMake: the CMake of Debian's tarball is broken.
  (cd "$b" && CFLAGS="$common_flags" emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$jobs" libz.a && emmake make install) >"$b.log" 2>&1 ||
    { tail -n 30 "$b.log" >&2; return 1; }
}

build_libspng() {
  local src="$1" b="$cache/build/libspng"
  rm -rf "$b" && mkdir -p "$b" "$prefix/lib/pkgconfig" "$prefix/include"
  # Its one source file, compiled by hand: its CMake fails for a static build.
  (cd "$b" && emcc $common_flags -DSPNG_STATIC -I"$prefix/include" -c "$src/spng/spng.c" -o spng.o &&
     emar rcs "$prefix/lib/libspng.a" spng.o) >"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; return 1; }
  cp "$src/spng/spng.h" "$prefix/include/"
  local version
  version="$(source_version libspng)"
  cat >"$prefix/lib/pkgconfig/spng.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: spng
Description: PNG decoding and encoding (static, for the browser)
Version: ${version%%-*}
Requires: zlib
Cflags: -I\${includedir} -DSPNG_STATIC
Libs: -L\${libdir} -lspng
PC
}

build_bullet() {
  local src="$1" b="$cache/build/bullet"
  rm -rf "$b"
  # Single precision, as on the desktop; only the three libraries the engine links.
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$common_flags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$common_flags -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_INVERSE_DYNAMIC_EXTRA=OFF >"$b.log" 2>&1 &&
    cmake --build "$b" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >>"$b.log" 2>&1 ||
    { tail -n 30 "$b.log" >&2; return 1; }
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/bullet"
  local lib
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$(find "$b" -name "lib$lib.a" | head -n1)" "$prefix/lib/"
  done
  # The headers as Debian lays them out (include/bullet/...).
  (cd "$src/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -print0 |
     xargs -0 cp --parents -t "$prefix/include/bullet" && cp btBulletCollisionCommon.h btBulletDynamicsCommon.h "$prefix/include/bullet/")
  local version
  version="$(source_version bullet)"
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: bullet
Description: Bullet physics (LinearMath, BulletCollision, BulletDynamics; single precision, static)
Version: ${version%%+*}
Cflags: -I\${includedir}/bullet
Libs: -L\${libdir} -lBulletDynamics -lBulletCollision -lLinearMath
PC
}

build_imgui() {
  local src="$1" b="$cache/build/imgui"
  rm -rf "$b" && mkdir -p "$b" "$prefix/include/imgui" "$prefix/lib/pkgconfig"
  local f objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    [ -f "$src/$f.cpp" ] || continue
    emcc $common_flags -std=c++17 -I"$src" -c "$src/$f.cpp" -o "$b/$f.o" >>"$b.log" 2>&1 ||
      { tail -n 30 "$b.log" >&2; return 1; }
    objs+=("$b/$f.o")
  done
  rm -f "$prefix/lib/libimgui.a"
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
  local version
  version="$(source_version imgui)"
  cat >"$prefix/lib/pkgconfig/imgui.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include/imgui

Name: imgui
Description: Dear ImGui's core (static, for the browser)
Version: ${version%%[+-]*}
Cflags: -I\${includedir}
Libs: -L\${libdir} -limgui
PC
}

build_sdl2() {
  local src="$1" b="$cache/build/sdl2"
  rm -rf "$b" && mkdir -p "$b"
  # Static, no threads: the browser's video and audio drivers and nothing else.
  (cd "$b" && CFLAGS="$common_flags" emconfigure "$src/configure" --host=wasm32-unknown-emscripten \
      --prefix="$prefix" --disable-shared --enable-static --disable-threads --disable-pthreads \
      --disable-assembly --disable-cpuinfo --disable-joystick --disable-haptic --disable-hidapi \
      --disable-sensor --disable-power --disable-filesystem --disable-loadso --enable-video-emscripten \
      --enable-audio-emscripten --disable-video-x11 --disable-video-wayland --disable-video-opengl \
      --enable-video-opengles --disable-pulseaudio --disable-pipewire --disable-alsa --disable-jack \
      --disable-sndio --disable-esd --disable-nas --disable-arts --disable-oss --disable-dbus \
      --disable-ime --disable-ibus --disable-fcitx --disable-libudev --disable-rpath >"$b.log" 2>&1 &&
    emmake make -j"$jobs" >>"$b.log" 2>&1 && emmake make install >>"$b.log" 2>&1) ||
    { tail -n 30 "$b.log" >&2; return 1; }
}

build_opencv() {
  local src="$1" b="$cache/build/opencv"
  rm -rf "$b"
  # The tracker's modules only; no videoio, dnn or highgui: the page hands frames in itself.
  # No threads, no optional third-party code. WebAssembly's 128-bit SIMD for OpenCV's own
  # vector code (its universal intrinsics have a wasm backend): only the tracking Worker
  # links OpenCV, so a browser without SIMD loses the tracking, not the game. With
  # exceptions: the tracker catches cv::Exception, and code built without them would abort
  # at the throw instead. WebAssembly's own exceptions, as the game is built with
  # (cmake/wool_web.cmake): one program takes one model, and these cost a call nothing
  # until something throws.
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$common_flags -msimd128 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="$common_flags -msimd128 -fwasm-exceptions -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_LIST=core,imgproc,features2d,calib3d,flann,video \
    -DBUILD_opencv_apps=OFF -DBUILD_TESTS=OFF -DBUILD_PERF_TESTS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
    -DBUILD_opencv_python2=OFF -DBUILD_opencv_python3=OFF -DBUILD_JAVA=OFF -DBUILD_opencv_js=OFF \
    -DOPENCV_GENERATE_PKGCONFIG=ON -DOPENCV_SKIP_PYTHON_LOADER=ON -DINSTALL_CREATE_DISTRIB=ON \
    -DCPU_BASELINE= -DCPU_DISPATCH= -DCV_ENABLE_INTRINSICS=ON -DCV_TRACE=OFF -DENABLE_PIC=FALSE \
    -DWITH_PTHREADS_PF=OFF -DWITH_OPENMP=OFF -DWITH_TBB=OFF -DWITH_IPP=OFF -DWITH_ITT=OFF \
    -DWITH_OPENCL=OFF -DWITH_OPENCL_SVM=OFF -DWITH_OPENCLAMDFFT=OFF -DWITH_OPENCLAMDBLAS=OFF \
    -DWITH_VA=OFF -DWITH_VA_INTEL=OFF -DWITH_CUDA=OFF -DWITH_EIGEN=OFF -DWITH_LAPACK=OFF \
    -DWITH_PROTOBUF=OFF -DWITH_QUIRC=OFF -DWITH_ADE=OFF -DWITH_IMGCODEC_HDR=OFF -DWITH_JPEG=OFF \
    -DWITH_PNG=OFF -DWITH_TIFF=OFF -DWITH_WEBP=OFF -DWITH_OPENJPEG=OFF -DWITH_JASPER=OFF \
    -DWITH_OPENEXR=OFF -DWITH_GDAL=OFF -DWITH_GDCM=OFF -DWITH_FFMPEG=OFF -DWITH_GSTREAMER=OFF \
    -DWITH_V4L=OFF -DWITH_1394=OFF -DWITH_GTK=OFF -DWITH_QT=OFF -DWITH_VTK=OFF -DWITH_OPENGL=OFF \
    -DWITH_CAROTENE=OFF -DWITH_KLEIDICV=OFF -DWITH_LIBREALSENSE=OFF -DWITH_OPENVX=OFF \
    -DBUILD_ZLIB=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DOPENCV_ENABLE_NONFREE=OFF -DOPENCV_EXTRA_MODULES_PATH= >"$b.log" 2>&1 ||
    { tail -n 40 "$b.log" >&2; return 1; }
  # The longest step: report every hundred files so a silent ten minutes is not mistaken for a hang.
  cmake --build "$b" -j "$jobs" 2>&1 | tee -a "$b.log" |
    awk '/Building (C|CXX) object/ { if (++n % 100 == 0) { printf "   opencv: %d files compiled\n", n; fflush() } }'
  [ "${PIPESTATUS[0]}" -eq 0 ] || { tail -n 30 "$b.log" >&2; return 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; return 1; }
}

# Which source package each library comes from, in build order (spng needs zlib).
libraries=(zlib:zlib libspng:libspng bullet:bullet imgui:imgui sdl2:libsdl2 opencv:opencv)

# Fonts cut to the glyphs the engine bakes (engine/render/gl/font_set.cpp's ranges: Latin-1,
# general punctuation, the euro), without hinting. Debian's python3-fonttools is a module of
# Debian's own Python, which need not be the python3 on PATH.
font_ranges="U+0020-00FF,U+2010-2027,U+2030-203A,U+20AC"
subset_fonts() {
  mkdir -p "$prefix/share/fonts"
  local f from
  for f in DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique; do
    from="$(find /usr/share/fonts -name "$f.ttf" | head -n1)"
    [ -n "$from" ] || { echo "web: $f.ttf not found (fonts-dejavu-core)" >&2; return 1; }
    /usr/bin/python3 -m fontTools.subset "$from" --unicodes="$font_ranges" --no-hinting --layout-features= --no-glyph-names --drop-tables+=FFTM \
      --output-file="$prefix/share/fonts/$f.ttf"
  done
}

stamp_dir="$cache/stamps"

deps_fresh() {
  local entry name pkg
  for entry in "${libraries[@]}" fonts:fonts; do
    name="${entry%%:*}"; pkg="${entry#*:}"
    [ -f "$stamp_dir/$name" ] || return 1
    if [ "$name" = fonts ]; then
      [ "$(cat "$stamp_dir/fonts")" = "$(fonts_stamp)" ] || return 1
    else
      [ -f "$cache/src/$pkg/.fetched" ] || return 1
      [ "$(cat "$stamp_dir/$name")" = "$(lib_stamp "$name" "$pkg")" ] || return 1
    fi
  done
}

fonts_stamp() { { declare -f subset_fonts; echo "$font_ranges"; /usr/bin/python3 -c "import fontTools; print(fontTools.version)"; } | sha256sum | cut -c1-16; }

deps() {
  emscripten_env
  mkdir -p "$stamp_dir" "$cache/build" "$prefix/lib/pkgconfig"
  local entry name pkg src started
  for entry in "${libraries[@]}"; do
    name="${entry%%:*}"; pkg="${entry#*:}"
    if [ -f "$cache/src/$pkg/.fetched" ] && [ -f "$stamp_dir/$name" ] &&
       [ "$(cat "$stamp_dir/$name")" = "$(lib_stamp "$name" "$pkg")" ]; then
      continue
    fi
    src="$(fetch_source "$pkg")"
    started=$SECONDS
    step "building $name $(source_version "$pkg")"
    rm -f "$stamp_dir/$name"
    "build_$name" "$src" || { echo "web: building $name failed (log: $cache/build/$name.log)" >&2; exit 1; }
    lib_stamp "$name" "$pkg" >"$stamp_dir/$name"
    echo "   $name: $((SECONDS - started)) s"
  done
  if [ ! -f "$stamp_dir/fonts" ] || [ "$(cat "$stamp_dir/fonts")" != "$(fonts_stamp)" ]; then
    step "cutting the fonts to the game's glyphs"
    subset_fonts
    fonts_stamp >"$stamp_dir/fonts"
  fi
  # One line per library and version, for a reader of the cache (and CI's cache key).
  for entry in "${libraries[@]}"; do
    echo "${entry%%:*} $(source_version "${entry#*:}") $(cat "$stamp_dir/${entry%%:*}")"
  done >"$cache/versions.txt"
  echo "fonts $(cat "$stamp_dir/fonts")" >>"$cache/versions.txt"
  step "libraries ready in $prefix"
}

main_deps() {
  ensure_tools deps
  ((refresh == 0)) || refresh_sources
  if deps_fresh; then
    echo "web: libraries up to date in $prefix"
  else
    deps
  fi
}

# ---------------------------------------------------------------------------------------
# The desktop game: the browser build's printable target comes from it (--write-target),
# and the browser test compares the browser's traces with its headless ones.
desktop_game="$here/build/app/woolisaurs"
ensure_desktop_game() {
  if [ ! -x "$desktop_game" ]; then
    step "building the desktop game (for the target and the native traces)"
    BUILD_TARGET=woolisaurs "$here/scripts/setup.sh" "$here/build"
  fi
}

# The folder the game's page ends up in (the CMake side chooses; the shallowest wins).
web_out() {
  local index
  index="$(find "$here/build-web" -maxdepth 3 -name index.html -printf '%d %p\n' 2>/dev/null | sort -n | head -n1 | cut -d' ' -f2-)"
  [ -n "$index" ] && dirname "$index"
}

main_build() {
  main_deps
  ensure_desktop_game
  emscripten_env
  step "configuring build-web/"
  # CMake keeps where it found each library: a build-web/ configured over another cache
  # (another WOOL_WEB_CACHE) would go on linking that one's. It is configured afresh.
  local configured="$here/build-web/CMakeCache.txt"
  if [ -f "$configured" ] && [ "$(sed -n 's/^WOOL_WEB_PREFIX:[A-Z]*=//p' "$configured")" != "$prefix" ]; then
    step "the library cache moved: configuring build-web/ afresh"
    rm -rf "$configured" "$here/build-web/CMakeFiles"
  fi
  emcmake cmake -S "$here" -B "$here/build-web" -DCMAKE_BUILD_TYPE=Release -DWOOL_WERROR=ON \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DWOOL_WEB_PREFIX="$prefix" \
    -DWOOL_BUILD_TESTS=OFF -DWOOL_BUILD_BENCH=OFF
  step "building the game for the browser"
  cmake --build "$here/build-web" -j "$jobs"
  local out
  out="$(web_out)" || { echo "web: the build made no index.html under build-web/" >&2; exit 1; }
  [ "$out/target.png" -nt "$desktop_game" ] || "$desktop_game" --write-target "$out/target.png" >/dev/null
  # The card's picture for a page without a camera, fetched only then (docs/web_engine.md).
  local print_card="$here/build/app/camera/print_card"
  [ -x "$print_card" ] || cmake --build "$here/build" --target print_card -j "$jobs" >/dev/null
  [ "$out/card.png" -nt "$print_card" ] || "$print_card" "$out/card.png" 768
  step "ready: $out ($(download_size "$out") KB gzip-compressed; scripts/web.sh --serve)"
}

# What a browser downloads, gzip-compressed as the server sends it, in KB.
download_size() {
  local total=0 f
  for f in "$1"/index.html "$1"/*.js "$1"/*.wasm "$1"/*.data; do
    [ -f "$f" ] || continue
    total=$((total + $(gzip -6 -c "$f" | wc -c)))
  done
  echo $((total / 1024))
}

# A tiny program over every library (web/smoke/smoke.cpp), run under Node.js: tells whether
# the cache's libraries link and work before the game does.

# Starts web/serve.py in the background on a free port (its other options: SERVE_ARGS...),
# waits until it listens and leaves the port in READY_FILE; every server started so is
# stopped when the script ends. Usage: start_server READY_FILE LOG SERVE_ARGS...
servers=()
start_server() {
  local ready="$1" log="$2"
  shift 2
  rm -f "$ready"
  python3 "$here/web/serve.py" --port 0 --quiet --ready-file "$ready" "$@" >"$log" 2>&1 &
  servers+=("$!")
  trap 'kill "${servers[@]}" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$ready" ] && return 0; sleep 0.1; done
  cat "$log" >&2
  echo "web: the server did not start" >&2
  exit 1
}
main_smoke() {
  ensure_tools test
  main_deps
  emscripten_env
  local b="$here/build-web-smoke" flags
  mkdir -p "$b"
  flags="$(pkg-config --static --cflags --libs sdl2 bullet imgui spng zlib opencv4)"
  step "building the smoke program"
  # shellcheck disable=SC2086
  em++ -std=c++20 -O2 -fwasm-exceptions "$here/web/smoke/smoke.cpp" -o "$b/smoke.js" $flags \
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node,web -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sEXIT_RUNTIME=1
  step "running it under Node.js"
  node "$b/smoke.js"
  # Again as a page, in headless Chromium: SDL's window and its WebGL 2 context.
  # shellcheck disable=SC2086
  em++ -std=c++20 -O2 -fwasm-exceptions "$here/web/smoke/smoke.cpp" -o "$b/smoke.html" $flags \
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sEXIT_RUNTIME=1 \
    -sMINIFY_HTML=0
  ensure_puppeteer
  local ready="$b/server.port"
  start_server "$ready" "$b/server.log" --dir "$b"
  step "running it in headless Chromium"
  NODE_PATH="$cache/node/node_modules" node "$here/web/test/smoke_page.js" \
    "http://127.0.0.1:$(cat "$ready")/smoke.html" "${CHROMIUM:-$(command -v chromium)}"
}

# ---------------------------------------------------------------------------------------
# Serving. A phone gives the camera only to a secure page: --https makes (once) a
# self-signed certificate for this machine's name and the served address, in the cache.
# The machine's own addresses (a phone on the same network reaches it at one of these).
own_addresses() { hostname -I 2>/dev/null | tr ' ' '\n' | grep -v '^$' || true; }

make_certificate() {
  local dir="$cache/https" name
  mkdir -p "$dir"
  name="$(hostname 2>/dev/null || echo localhost)"
  local san="DNS:localhost,DNS:$name,IP:127.0.0.1" a
  case "$host" in
    127.0.0.1 | localhost) ;;
    0.0.0.0 | ::) for a in $(own_addresses); do san+=",IP:$a"; done ;;
    *[!0-9.]*) if [[ "$host" == *:* ]]; then san+=",IP:$host"; else san+=",DNS:$host"; fi ;;
    *) san+=",IP:$host" ;;
  esac
  if [ ! -f "$dir/cert.pem" ] || [ "$(cat "$dir/names" 2>/dev/null)" != "$san" ]; then
    step "making a self-signed certificate for $san"
    (umask 077 && openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Woolisaurs ($name)" \
       -addext "subjectAltName=$san" -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>"$dir/openssl.log") ||
      { cat "$dir/openssl.log" >&2; exit 1; }
    echo "$san" >"$dir/names"
  fi
  echo "web: the certificate's fingerprint (the phone's browser shows it in the certificate's details):"
  openssl x509 -in "$dir/cert.pem" -noout -fingerprint -sha256 | sed 's/^/   /'
}

main_serve() {
  ensure_tools serve
  local dir="$serve_dir"
  [ -f "$dir/index.html" ] || dir="$(web_out)" || { echo "web: nothing built yet: run scripts/web.sh first" >&2; exit 1; }
  local tls=()
  if ((https)); then
    make_certificate
    tls=(--cert "$cache/https/cert.pem" --key "$cache/https/key.pem")
  fi
  case "$host" in
    127.* | localhost | ::1) ;;
    0.0.0.0 | ::)
      echo "web: serving on every address of this machine: every device of its networks can load the game" >&2
      local a scheme=http
      ((https)) && scheme=https
      for a in $(own_addresses); do echo "   $scheme://$a:$port/" >&2; done ;;
    *) echo "web: serving on $host: every device of that network can load the game" >&2 ;;
  esac
  exec python3 "$here/web/serve.py" --dir "$dir" --host "$host" --port "$port" \
    --scenarios "$here/tests/scenarios" --scenarios "$here/bench/scenes" "${tls[@]}"
}

# ---------------------------------------------------------------------------------------
# The browser test: headless Chromium from Debian driven by puppeteer-core (from the npm
# registry, pinned by web/test/package-lock.json, installed into the cache: no browser
# download), against the loopback server.
ensure_puppeteer() {
  local dir="$cache/node"
  mkdir -p "$dir"
  if ! cmp -s "$here/web/test/package-lock.json" "$dir/package-lock.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    step "installing puppeteer-core into the cache"
    cp "$here/web/test/package.json" "$here/web/test/package-lock.json" "$dir/"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
}

main_test() {
  ensure_tools deps test serve
  main_build
  ensure_puppeteer
  local out dir ready phone_addr phone_args=()
  dir="$(web_out)"
  out="$here/build-web/browser-test"
  rm -rf "$out" && mkdir -p "$out/native"
  step "the native traces"
  local s name
  for s in "$here"/tests/scenarios/shell_*.script; do
    name="$(basename "$s" .script)"
    "$desktop_game" --headless --script "$s" --data "$(mktemp -d "$out/native/data.XXXXXX")" \
      >"$out/native/$name.trace" 2>"$out/native/$name.err" || true
  done
  # The server hands out the game's scenarios and the test's own picture script.
  mkdir -p "$out/scenarios"
  cp "$here"/tests/scenarios/*.script "$here/web/test/activity_shots.script" "$out/scenarios/"
  ready="$out/server.port"
  start_server "$ready" "$out/server.log" --dir "$dir" --scenarios "$out/scenarios"
  # A phone's way in, as the README gives it: HTTPS with the self-signed certificate on this
  # machine's own network address (not loopback, which a browser trusts anyway). A machine
  # with no such address skips that part.
  phone_addr="$(own_addresses | grep -v -e ':' -e '^127\.' | head -n1 || true)"
  if [ -n "$phone_addr" ]; then
    host="$phone_addr" make_certificate
    start_server "$out/https.port" "$out/https.log" --dir "$dir" --host "$phone_addr" \
      --cert "$cache/https/cert.pem" --key "$cache/https/key.pem"
    phone_args=(--phone-url "https://$phone_addr:$(cat "$out/https.port")/" --cert "$cache/https/cert.pem")
  fi
  step "the browser test"
  NODE_PATH="$cache/node/node_modules" node "$here/web/test/browser_test.js" \
    --url "http://127.0.0.1:$(cat "$ready")/" --out "$out" --native "$out/native" \
    --target "$dir/target.png" --game "$desktop_game" --scenarios "$out/scenarios" --chromium "${CHROMIUM:-$(command -v chromium)}" \
    "${phone_args[@]}"
}

# The scenes' benchmark: the page times each bench/scenes script's frames in headless
# Chromium, alternating with the native game's --benchmark-frames of the same script; then
# the menu's frames with the fake camera on, alternating with the same page without one.
main_bench() {
  ensure_tools deps test
  main_build
  ensure_puppeteer
  local out dir ready frames="${FRAMES:-600}" rounds="${ROUNDS:-3}" seconds="${CAMERA_SECONDS:-10}"
  local which="${BENCH:-all}"
  case "$frames$rounds$seconds" in '' | *[!0-9]*) echo "web: FRAMES, ROUNDS and CAMERA_SECONDS must be numbers" >&2; exit 2 ;; esac
  case "$which" in all | scenes | camera) ;; *) echo "web: BENCH must be scenes, camera or all" >&2; exit 2 ;; esac
  dir="$(web_out)"
  out="$here/build-web/bench"
  rm -rf "$out" && mkdir -p "$out"
  ready="$out/server.port"
  # Only the benchmark's scripts: some share a name with a test scenario.
  start_server "$ready" "$out/server.log" --dir "$dir" --scenarios "$here/bench/scenes"
  if [ "$which" != camera ]; then
    step "the scenes in the browser and natively ($frames frames, $rounds rounds)"
    NODE_PATH="$cache/node/node_modules" node "$here/web/test/bench_scenes.js" \
      --url "http://127.0.0.1:$(cat "$ready")/" --out "$out" --game "$desktop_game" --scenes "$here/bench/scenes" \
      --frames "$frames" --rounds "$rounds" --chromium "${CHROMIUM:-$(command -v chromium)}"
  fi
  if [ "$which" != scenes ]; then
    step "the menu with the camera on and without ($seconds s, $rounds rounds)"
    NODE_PATH="$cache/node/node_modules" node "$here/web/test/bench_camera.js" \
      --url "http://127.0.0.1:$(cat "$ready")/" --out "$out" --game "$desktop_game" --target "$dir/target.png" \
      --seconds "$seconds" --rounds "$rounds" --chromium "${CHROMIUM:-$(command -v chromium)}"
  fi
}

case "$mode" in
  deps) main_deps ;;
  build) main_build ;;
  smoke) main_smoke ;;
  serve) main_serve ;;
  test) main_test ;;
  bench) main_bench ;;
esac
