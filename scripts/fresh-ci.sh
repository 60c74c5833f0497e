#!/bin/sh
# CI as a new user's machine runs it: a clean clone of this repository's HEAD inside a Debian 12
# base system of its own (debootstrap, the same archive as this machine's apt), nothing else
# installed, then .ci/run as root there; optionally beside N busy loops, as on a machine that is
# busy with other work. Prints the run's time and its status; leaves nothing behind but the
# base system's tarball (in the cache, to spare the next run the download). Needs root.
#
#   scripts/fresh-ci.sh [--load N]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
load=0
if [ "${1:-}" = --load ]; then load=${2:?--load takes a number}; fi

[ "$(id -u)" -eq 0 ] || { echo "fresh-ci.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
command -v debootstrap >/dev/null 2>&1 || apt-get install -y debootstrap >/dev/null
mirror=http://deb.debian.org/debian
base=$VANTREL_CACHE/fresh/bookworm-base.tar
if [ ! -s "$base" ]; then
  echo "== Debian 12's base system, once"
  mkdir -p "$(dirname "$base")"
  made=$(mktemp -d)
  debootstrap bookworm "$made" "$mirror" >"$made.log" 2>&1 || { tail "$made.log"; exit 1; }
  tar -C "$made" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$made" "$made.log"
fi

machine=$(mktemp -d /var/tmp/vantrel-fresh.XXXXXX)
loads=""
# Whatever still runs inside the machine (its root is the machine's folder).
stop_inside() {
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$machine" ] && kill "${process#/proc/}" 2>/dev/null
  done
  return 0
}
cleanup() {
  for pid in $loads; do kill "$pid" 2>/dev/null; done
  stop_inside
  for m in dev/shm dev/pts dev sys proc; do umount -l "$machine/$m" 2>/dev/null || true; done
  # Never removes through a mount that is still there (the host's /dev, say).
  if grep -q " $machine/" /proc/mounts; then
    echo "fresh-ci.sh: $machine still has mounts; left in place" >&2
  else
    rm -rf "$machine"
  fi
}
trap cleanup EXIT INT TERM
tar -C "$machine" -xf "$base"
cp /etc/resolv.conf "$machine/etc/resolv.conf"
# The certificates this machine trusts for its network (a proxy's own, say), for apt and npm.
mkdir -p "$machine/usr/local/share/ca-certificates"
cp /usr/local/share/ca-certificates/* "$machine/usr/local/share/ca-certificates/" 2>/dev/null || true
[ -f /etc/ssl/certs/ca-certificates.crt ] && mkdir -p "$machine/etc/ssl/certs" &&
  cp /etc/ssl/certs/ca-certificates.crt "$machine/etc/ssl/certs/host-ca-certificates.crt"
# The same archive and security updates as this machine.
cp /etc/apt/sources.list.d/debian.sources "$machine/etc/apt/sources.list.d/" 2>/dev/null &&
  rm -f "$machine/etc/apt/sources.list"
mount -t proc proc "$machine/proc"
mount --rbind /sys "$machine/sys"
mount --bind /dev "$machine/dev"
mount --bind /dev/pts "$machine/dev/pts"
mount -t tmpfs tmpfs "$machine/dev/shm"
git clone -q "$root" "$machine/root/vantrel"

i=0
while [ "$i" -lt "$load" ]; do
  sh -c 'while :; do :; done' &
  loads="$loads $!"
  i=$((i + 1))
done
echo "== .ci/run in a fresh Debian 12, beside $load busy loops"
start=$(date +%s)
status=0
# In the background, so that an interrupt reaches the trap at once.
chroot "$machine" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
  DEBIAN_FRONTEND=noninteractive NODE_EXTRA_CA_CERTS=/etc/ssl/certs/host-ca-certificates.crt \
  npm_config_cafile=/etc/ssl/certs/host-ca-certificates.crt sh -c 'apt-get update -q && cd /root/vantrel && .ci/run' &
wait $! || status=$?
echo "== fresh-ci: status $status after $(($(date +%s) - start)) s"
exit "$status"
