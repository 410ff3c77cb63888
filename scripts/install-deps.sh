#!/usr/bin/env bash
# Installs the Debian packages Korvid needs to build, run and test; installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libcairo2-dev
  libstb-dev libqrcodegencpp-dev libsecret-1-dev fonts-lato libcurl4-openssl-dev libexpat1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox iproute2 util-linux zip unzip libxml2-utils python3 openssl
  clang libclang-rt-dev clang-format
  # The RDM tests' independent peer (olad's Dummy responders behind its Art-Net node) and the
  # dissector that checks the Art-Net RDM packets the tests send.
  ola tshark
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  # tshark's package asks whether non-root users may capture; the tests only read files.
  echo "wireshark-common wireshark-common/install-setuid boolean false" |
    "${sudo_cmd[@]}" debconf-set-selections
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
