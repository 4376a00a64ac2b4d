-- Rights of the colour, combo and combo-budget forms. (The size and colour "00" are made by the
-- sales services the first time a line needs them.)
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("341", "Insertar Color", "O", "COLOR", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("342", "Editar Color", "O", "COLOR", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("344", "Eliminar Color", "O", "COLOR", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("CA1", "Insertar Artículo al Combo", "O", "COMBOMAT", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("CA2", "Editar Artículo del Combo", "O", "COMBOMAT", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("CA4", "Eliminar Artículo del Combo", "O", "COMBOMAT", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("642", "Cambiar Presupuesto del Combo", "O", "DEKDXCOMBO", "Facturacion");
