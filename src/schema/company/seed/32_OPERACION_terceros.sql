-- Rights of the form of third parties. Insert "101" and edit "102" share the codes the
-- operations catalogue already holds; "XB4" is seeded with the general rights.
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("104", "Eliminar Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("106", "Menú de Opciones de Terceros", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("XA1", "Ver Datos de Usuario de Internet del Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("XA2", "Ver Direcciones de Internet del Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("XA3", "Modificar Cupo de Crédito del Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("XC7", "Negar Detalle del Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("XF4", "Ver Datos Contables del Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("HA8", "Ver Datos de Cartera del Tercero", "O", "TERCEROS", "General");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("HA9", "Ver Datos de Facturación del Tercero", "O", "TERCEROS", "General");
