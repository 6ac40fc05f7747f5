# shellcheck shell=bash
# Authenticode signing with osslsigncode, when a code-signing certificate is given:
#   RPN_SIGN_PKCS12     the certificate and its private key, a PKCS#12 (.p12/.pfx) file
#   RPN_SIGN_PASSWORD   its password (read by osslsigncode from a pipe, never from its command line)
#   RPN_SIGN_TIMESTAMP  optional: the URL of an RFC 3161 time-stamping service
# Sourced, it defines signing_wanted and sign_file; run as `bash sign.sh FILE`, it signs FILE (the
# setup program's build signs its uninstaller that way). The signing time is SOURCE_DATE_EPOCH, so
# that a signed build can be repeated byte for byte too (a time stamp, when asked for, cannot).

# signing_wanted: true when a certificate is given; fails when it is given but unusable.
signing_wanted() {
  [ -n "${RPN_SIGN_PKCS12:-}" ] || return 1
  [ -f "$RPN_SIGN_PKCS12" ] || { echo "RPN_SIGN_PKCS12=$RPN_SIGN_PKCS12 is no file" >&2; exit 1; }
  command -v osslsigncode >/dev/null || { echo "osslsigncode is not installed (scripts/setup.sh --windows)" >&2; exit 1; }
}

# sign_file FILE: signs FILE (a PE program or an MSI) in place.
sign_file() {
  local file=$1 options=(-h sha256 -n "RPN Calculator")
  [ -z "${SOURCE_DATE_EPOCH:-}" ] || options+=(-time "$SOURCE_DATE_EPOCH")
  [ -z "${RPN_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$RPN_SIGN_TIMESTAMP")
  rm -f "$file.signed"
  osslsigncode sign -pkcs12 "$RPN_SIGN_PKCS12" -readpass <(printf '%s' "${RPN_SIGN_PASSWORD:-}") \
    "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
  echo "signed $file"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  signing_wanted || { echo "RPN_SIGN_PKCS12 is not set: nothing to sign with" >&2; exit 1; }
  sign_file "${1:?usage: $0 FILE}"
fi
