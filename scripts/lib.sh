# Sourced by the scripts: what they share.
#
#   . "$root/scripts/lib.sh"
#
# apt without its package cache files, so fetching packages of another architecture or release
# leaves the system's apt state as it is; as root, apt's downloads run as root too, since a
# cache folder under root's home is closed to apt's own unprivileged user.
VANTREL_APT_OPTIONS="-o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache="
if [ "$(id -u)" -eq 0 ]; then
  VANTREL_APT_OPTIONS="$VANTREL_APT_OPTIONS -o APT::Sandbox::User=root"
fi

# The folder the scripts keep what they build or fetch once, outside the clone.
VANTREL_CACHE=${VANTREL_CACHE:-$HOME/.cache/vantrel}

# fetch_debs FOLDER [APT-OPTIONS...] PACKAGE...: downloads the packages' .deb files into FOLDER
# (made if missing), never installing them.
fetch_debs() {
  folder=$1
  shift
  mkdir -p "$folder"
  # shellcheck disable=SC2086  # the options are meant to split
  (cd "$folder" && apt-get download -q $VANTREL_APT_OPTIONS "$@")
}

# Debian's emcc needs Debian's acorn at -O1 and above, and a node from elsewhere does not look
# where Debian keeps it.
use_debian_node_modules() {
  NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  export NODE_PATH
}
