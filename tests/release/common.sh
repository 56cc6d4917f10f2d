# What the release tests share, sourced with their BUILD_DIR argument:
# strict bash, the build as $build, the source tree as $src, a scratch
# folder $tmp removed at exit, and fail MESSAGE, which names the test.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
test_name=${0##*/}
fail() { echo "${test_name%.sh}: $*" >&2; exit 1; }
