#!/usr/bin/env bash
# Signing, with a throwaway self-signed code-signing certificate made here: scripts/package.sh,
# given it, signs the program before packing it, the installers' helper DLL, the MSI, the setup program and the uninstaller
# inside it; osslsigncode verify accepts each against that certificate; the signed program, as
# the signed setup program installs it, still starts and closes with status 0.
# Usage: signing_test.sh WINDOWS_BUILD_DIR E2E_TOOLS_DIR (a build-windows folder that
# scripts/package.sh windows has packed; the Linux build's end-to-end tools), with RPN_QT_WINDOWS
# set as for scripts/package.sh
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
usage="usage: $0 WINDOWS_BUILD_DIR E2E_TOOLS_DIR"
build=$(realpath "${1:?$usage}")
use_e2e_tools "${2:?$usage}"
for tool in osslsigncode openssl wine; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh --windows installs it)"
done

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=RPN Calculator test signer" -addext "keyUsage=critical,digitalSignature" \
  -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/signer.p12" -passout pass:throwaway
RPN_SIGN_PKCS12="$work/signer.p12" RPN_SIGN_PASSWORD=throwaway RPN_DIST_DIR="$work/dist" RPN_WINDOWS_BUILD_DIR="$build" \
  RPN_WINDOWS_STAGE="$work/stage" bash "$here/../../scripts/package.sh" windows >"$work/package.log" 2>&1 ||
  { tail -n 20 "$work/package.log" >&2; fail "packing with a certificate failed"; }
grep -c '^signed ' "$work/package.log" | grep -qx 5 || fail "expected five files signed: $(grep '^signed ' "$work/package.log")"

# verify FILE: osslsigncode accepts FILE's signature, made with the certificate above.
verify() {
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log" >&2; fail "osslsigncode verify rejects $(basename "$1")"; }
  grep -q "Signer's certificate:" "$work/verify.log" || fail "no signer in $(basename "$1")"
  grep -q "Subject: /CN=RPN Calculator test signer" "$work/verify.log" || fail "$(basename "$1") is signed by another"
  echo "osslsigncode verify accepts $(basename "$1"):"
  grep -E "^(Message digest algorithm|Current message digest|Calculated message digest|Signature verification|Signing time|Number of verified signatures)" \
    "$work/verify.log" | sed 's/^/  /'
}
mkdir "$work/zip"
unzip -q "$work"/dist/rpn-calculator-*-win64.zip -d "$work/zip"
verify "$work/zip/rpn-calculator.exe"
verify "$work/stage/installer-helper/rpn_installer_helper.dll"
verify "$(echo "$work"/dist/rpn-calculator-*-win64.msi)"
setup=$(echo "$work"/dist/rpn-calculator-*-win64-setup.exe)
verify "$setup"

# shellcheck source=tests/windows/installer_lib.sh
source "$here/installer_lib.sh"
wine "$setup" /S || fail "the signed setup program failed"
wineserver -w
verify "$install_dir/uninstall.exe"
cmp -s "$install_dir/rpn-calculator.exe" "$work/zip/rpn-calculator.exe" || fail "setup installed another program than the zip's"
start_installed_app
expect_close_exits_zero
echo "the signed program, installed by the signed setup program, starts and closes"
