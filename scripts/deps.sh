#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, and the
# extra ones named as arguments (clang for scripts/test.sh, the fuzzing
# tools for scripts/fuzz.sh), through sudo when not run as root; nothing
# when all are there.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libfreetype-dev fonts-noto-core fonts-dejavu-core fonts-noto-cjk fonts-material-design-icons-iconfont libexpat1-dev libsdl2-dev
  python3 ccache
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps.sh: every package is installed (${#packages[@]})"
else
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
