-- Rights asked by the master forms: insert, edit, delete and the popup menu of each.
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("001", "Insertar Cuenta del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("002", "Editar Cuenta del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("004", "Eliminar Cuenta del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("006", "Menú de Opciones del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
