-- Rights of the item form's menu entries: companions, copies and additional data.
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X03", "Precios de Venta al Publico de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X04", "Existencia por Serial/Lotes de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X07", "Ver Porcentajes de Utilidad de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X08", "Códigos de Barra de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X09", "Proveedores de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X10", "Ubicación por Bodega de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X11", "Combos de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X12", "Combo de Inventario de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X13", "Datos Adicionales de Artículos", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X15", "Copiar Artículo como", "O", "MATERIAL", "Facturacion");
INSERT INTO OPERACION (CODIGO, DESCRIPCION, TIPO, TABLA, MODULO) VALUES ("X16", "Crear Tallas y Colores de Artículos", "O", "MATERIAL", "Facturacion");
