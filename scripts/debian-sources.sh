# Sourced by the scripts that build libraries from Debian's own source packages (web-libs.sh for
# the page, desktop-libs.sh for the window build). The deb-src entry they need comes from
# scripts/setup.sh. Callers set DOWNLOADS (where the source packages are kept) and WORK (where
# they are unpacked), and define log().

# The game needs AES-256-CBC, PBKDF2 with HMAC-SHA1 and Base64 of libcrypto: every other
# algorithm family, the protocols and the file helpers are left out of its builds (a third fewer
# files to compile, and little of the library to load).
OPENSSL_LEFT_OUT=(no-shared no-dso no-engine no-sock no-tests no-ui-console no-afalgeng
  no-secure-memory no-legacy no-deprecated no-async no-autoload-config no-stdio no-multiblock
  no-rfc3779 no-aria no-bf no-blake2 no-camellia no-cast no-chacha no-cmac no-cmp no-cms no-comp
  no-ct no-des no-dh no-dsa no-ec no-ec2m no-gost no-idea no-md4 no-mdc2 no-ocb no-ocsp
  no-poly1305 no-rc2 no-rc4 no-rmd160 no-scrypt no-seed no-siphash no-siv no-sm2 no-sm3 no-sm4
  no-srp no-srtp no-ts no-whirlpool)

# The main suite's version of a package: the security suite's newest may not be downloadable
# from the mirror, and one fixed suite keeps a cache key the same from one day to the next.
dsc_of() {
  apt-get source --print-uris "$1/bookworm" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2 }'
}

# The source package file of each name given, in that order, one a line; fails naming the first
# package apt cannot find.
dsc_names_of() {
  local s name
  for s in "$@"; do
    name=$(dsc_of "$s")
    if [ -z "$name" ]; then
      log "no source package $s/bookworm: run scripts/setup.sh (it adds the deb-src entry)"
      return 1
    fi
    echo "$name"
  done
}

# A cache key from what the libraries are built from: the source packages' versions, a line
# naming the compiler and its flags, and the content (not the path, so a clone in another folder
# finds the same cache) of the building script and of this file.
libs_key() {  # libs_key BUILD_SCRIPT COMPILER_AND_FLAGS DSC_NAME...
  local script=$1 compiler=$2
  shift 2
  { printf '%s\n' "$@"; echo "$compiler"; sha256sum <"$script";
    sha256sum <"${BASH_SOURCE[0]}"; } | sha256sum | cut -c1-16
}

# Fetches (once) and unpacks one source package with Debian's patches applied; prints its folder.
unpack() {
  local s=$1 dsc
  dsc=$(dsc_of "$s")
  mkdir -p "$DOWNLOADS"
  if [ ! -e "$DOWNLOADS/$dsc" ]; then
    (cd "$DOWNLOADS" && apt-get source --download-only -qq "$s/bookworm" >/dev/null 2>&1) || {
      log "cannot download the source of $s"; return 1; }
  fi
  rm -rf "${WORK:?}/$s"
  dpkg-source --no-check -x "$DOWNLOADS/$dsc" "$WORK/$s" >/dev/null
  echo "$WORK/$s"
}
