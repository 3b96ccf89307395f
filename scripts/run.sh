#!/usr/bin/env bash
# Fresh Debian machine to running program: install what is missing, build the program (only the
# program and its folder, not the tests), start it.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Comprobando los paquetes de Debian que necesita Astrevia..."
scripts/install-deps.sh
if [ -x build/bin/astrevia ]; then
    echo "Compilando en build/ lo que haya cambiado..."
else
    echo "Primera compilación de Astrevia en build/ (solo el programa): unos 17 minutos en un"
    echo "equipo de 8 núcleos ocupado con otros trabajos, menos en uno libre. Las siguientes veces"
    echo "solo se compila lo que haya cambiado."
fi
scripts/build.sh astrevia
# A project file opens from the file manager too: the desktop learns that *.oto is ours.
scripts/register-desktop.sh build/bin/astrevia || echo "No se ha podido registrar el programa en el escritorio" >&2
echo "Iniciando Astrevia..."
exec build/bin/astrevia "$@"
