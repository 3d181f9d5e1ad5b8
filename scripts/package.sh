#!/usr/bin/env bash
# Builds the Debian package build/kordelset_<version>_<arch>.deb with CPack
# (only the tool and the simulator are built for it, not the tests) and
# checks it with lintian, which fails the script on any error.
#
# Lintian warnings kept (there are no errors):
#   no-manual-page [usr/bin/KordelSet], [usr/bin/kordel-gatesim]: both
#     programs answer --help, and the READMEs installed in share/doc/kordelset
#     are their manuals; a hand-written man page would drift from --help.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh dpkg-dev file lintian

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc)" --target KordelSet kordel-gatesim
(cd build && cpack -G DEB)
package=$(ls -t build/kordelset_*.deb | head -n 1)
lintian --fail-on error --info "$package"
echo "$package"
