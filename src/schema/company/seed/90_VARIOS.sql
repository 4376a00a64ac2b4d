-- Settings that the structure upgrade would otherwise write; the technical key the tax authority
-- publishes for its electronic-invoicing test set ("SETT").
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ("GENVIAPDF", "N");
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ("GCLAVETECNICASETT", "fc8eac422eba16e22ffd8c6f94b3f40a6e38162c");
