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
    echo "Primera compilación de Astrevia en build/ (solo el programa): unos 4 minutos en un equipo"
    echo "de 8 núcleos libre, hasta 17 en uno ocupado con otros trabajos. Las siguientes veces solo se"
    echo "compila lo que haya cambiado. Las líneas en inglés que siguen son el avance de la compilación."
fi
scripts/build.sh astrevia
# A project file opens from the file manager too: the desktop learns that *.oto is ours.
scripts/register-desktop.sh build/bin/astrevia || echo "No se ha podido registrar el programa en el escritorio" >&2
echo "Iniciando Astrevia..."
exec build/bin/astrevia "$@"
