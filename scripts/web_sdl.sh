# Builds SDL2, SDL2_image and SDL2_mixer for WebAssembly from Debian's own source packages,
# the versions the desktop build links, into <folder>/prefix. Sourced by scripts/web.
# emscripten's ports would download their sources instead; our machines cannot.

# Runs apt-get with a private list of deb-src entries made from the machine's own
# Debian sources, so the system's apt configuration is left as it is.
tc_apt_src() {
  local dir=$1
  shift
  apt-get -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Debug::NoLocking=1 "$@"
}

tc_web_sdl_fetch() {  # folder for the sources
  local src=$1 apt
  apt=$(cd "$1" && pwd)/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/src-$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list.d/src.list"
  fi
  # apt drops to its own user to download; that user cannot write into a build folder.
  local as_root=()
  [ "$(id -u)" -ne 0 ] || as_root=(-o APT::Sandbox::User=root)
  tc_apt_src "$apt" "${as_root[@]}" update -qq
  local pkg ver
  for pkg in libsdl2 libsdl2-image libsdl2-mixer; do
    ver=$(dpkg-query -W -f='${source:Version}' "$pkg-dev")
    (cd "$src" && tc_apt_src "$apt" "${as_root[@]}" source -qq "$pkg=$ver" >/dev/null)
  done
}

tc_web_sdl_build() {  # source folder, build folder, prefix, cmake options...
  local s=$1 b=$2 prefix=$3
  shift 3
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$b" --target install >/dev/null
}

tc_web_sdl() {  # folder
  mkdir -p "$1"
  local dir prefix stamp
  dir=$(cd "$1" && pwd)
  prefix=$dir/prefix
  stamp="$(dpkg-query -W -f='${Version} ' libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev)$(emcc -dumpversion)"
  if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$stamp" ]; then
    return 0
  fi
  echo "building SDL2, SDL2_image and SDL2_mixer for WebAssembly (once)" >&2
  rm -rf "$dir"
  mkdir -p "$dir/src"
  tc_web_sdl_fetch "$dir/src"
  local sdl image mixer
  sdl=$(find "$dir/src" -maxdepth 1 -type d -name 'libsdl2-2*')
  image=$(find "$dir/src" -maxdepth 1 -type d -name 'libsdl2-image-*')
  mixer=$(find "$dir/src" -maxdepth 1 -type d -name 'libsdl2-mixer-*')
  local with=(-DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_PREFIX_PATH="$prefix"
              -DCMAKE_FIND_ROOT_PATH="$prefix")
  tc_web_sdl_build "$sdl" "$dir/build-sdl2" "$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  tc_web_sdl_build "$image" "$dir/build-image" "$prefix" "${with[@]}" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF
  tc_web_sdl_build "$mixer" "$dir/build-mixer" "$prefix" "${with[@]}" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF
  echo "$stamp" >"$prefix/.built"
}
