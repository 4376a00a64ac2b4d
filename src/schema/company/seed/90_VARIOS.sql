-- Settings that the structure upgrade would otherwise write.
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ("GENVIAPDF", "N");
