# Sourced by the test script: starts the local Firebird server on 127.0.0.1 when it is not running
# (no systemd here) and tells the server-mode tests where it is and how to log in.
start_firebird_server() {
  local pwfile=/etc/firebird/3.0/SYSDBA.password
  if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    local SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    (cd / && $SUDO /usr/sbin/fbguard -daemon -forever)
    for _ in $(seq 1 50); do
      (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
      sleep 0.2
    done
  fi
  if (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    export CONTABLE_TEST_SERVER=127.0.0.1
    if [ -z "${CONTABLE_TEST_SERVER_PASSWORD:-}" ] && [ -r "$pwfile" ]; then
      CONTABLE_TEST_SERVER_PASSWORD="$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$pwfile")"
      export CONTABLE_TEST_SERVER_PASSWORD
    fi
  elif [ -n "${CI:-}" ]; then
    echo "No se pudo iniciar el servidor Firebird local en 127.0.0.1:3050" >&2
    return 1
  else
    echo "Aviso: no se pudo iniciar el servidor Firebird local; las pruebas en modo servidor se omiten." >&2
  fi
}
