# The build's editions, as cmake/editions.cmake declares them (the
# build's edition facts), for the bash scripts that read them (make-dist,
# the release test): sourced, not run.

# editions_read BUILD_DIR: `editions`, the names in order, and by name the
# `archive`, `made_by` (what builds it), `program` (the one a .tar.gz
# strips, or -), `strip_tool` (the strip of its CPU) and `members` (as
# declared: NAME or NAME=FILE).
editions_read() {
    editions=()
    declare -gA archive made_by program strip_tool members
    local name file needs prog tool list
    while IFS=$'\t' read -r name file needs prog tool list; do
        editions+=("$name")
        archive[$name]=$file made_by[$name]=$needs program[$name]=$prog strip_tool[$name]=$tool
        members[$name]=$list
    done < <(sh "$(dirname "${BASH_SOURCE[0]}")/facts" "$1" edition)
}

# member_file MEMBER, member_name MEMBER: the build's file a member is, the
# name it has in the archive.
member_file() { echo "${1#*=}"; }
member_name() { echo "${1%%=*}"; }
