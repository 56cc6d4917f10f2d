# Sourced by the scripts that take Debian's packages of another
# architecture without installing them (shim-files, wine32-files).
# apt_foreign ARCH DIR ARGS...: apt-get ARGS for ARCH's packages on lists
# of its own under DIR, read there once, as if nothing were installed:
# dpkg's architectures stay as they are, and a user who is not root can.
apt_foreign() {
    foreign_arch=$1 foreign_lists=$2
    shift 2
    if [ ! -d "$foreign_lists/lists" ]; then
        mkdir -p "$foreign_lists/lists/partial" "$foreign_lists/cache/archives/partial"
        apt_foreign_get -o APT::Sandbox::User="$(id -un)" update >/dev/null || return 1
    fi
    apt_foreign_get "$@"
}
apt_foreign_get() {
    apt-get -o "APT::Architectures::=$foreign_arch" -o "APT::Architecture=$foreign_arch" \
        -o "Dir::State::Lists=$foreign_lists/lists" -o "Dir::Cache=$foreign_lists/cache" \
        -o Dir::State::status=/dev/null -o Debug::NoLocking=1 "$@"
}
