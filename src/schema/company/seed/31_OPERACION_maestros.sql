-- Rights asked by the master forms: insert, edit, delete and the popup menu of each.
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("001", "Insertar Cuenta del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("002", "Editar Cuenta del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("004", "Eliminar Cuenta del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("006", "Menú de Opciones del Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("M01", "Movimiento Total por mes de la Cuenta", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("M02", "Cuentas de Cierre por Centro de Costo", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("M03", "Asignar Concepto NIIF a los Auxiliares", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("M04", "Libro Auxiliar desde el Plan de Cuentas", "O", "PLANCUENTAS", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("261", "Insertar Concepto NIIF", "O", "CONCEPTONIIF", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("262", "Editar Concepto NIIF", "O", "CONCEPTONIIF", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("263", "Eliminar Concepto NIIF", "O", "CONCEPTONIIF", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("101", "Marcar Acumulado al Insertar Concepto SARLAFT", "O", "CONCEPTOSARLAFT", "Contabilidad");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("102", "Marcar Acumulado al Editar Concepto SARLAFT", "O", "CONCEPTOSARLAFT", "Contabilidad");
