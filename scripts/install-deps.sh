#!/bin/sh
# Installs the Debian packages TakaBooks builds, tests and runs with; only the missing ones.
#   scripts/install-deps.sh          what the build, the tests and the program need
#   scripts/install-deps.sh bench    and what the benchmarks measured from outside the program
#                                    need beside them (a key sender for the X server)
set -eu

# libxcb1-dev: the X server's own client library (Qt's X plugin already runs on it), with which the
# program asks the X server which of its windows holds the keys when Qt has lost track of them.
PACKAGES="build-essential cmake ninja-build ccache pkg-config
qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libxcb1-dev
libsqlite3-dev libxlsxwriter-dev libzip-dev libsodium-dev
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth openbox unzip cups-client
libharfbuzz-dev libharfbuzz-subset0 libfreetype-dev
fonts-lohit-gujr fonts-lohit-deva poppler-utils"
if [ "${1:-}" = bench ]; then
    PACKAGES="$PACKAGES xdotool"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "These packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
