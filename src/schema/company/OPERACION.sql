-- Catalogue of operations (rights) that users may hold.
CREATE TABLE OPERACION (
    CODIGO       VARCHAR(3) NOT NULL,
    DESCRIPCION  VARCHAR(100),
    TIPO         CHAR(1),
    TABLA        VARCHAR(30),
    MODULO       VARCHAR(30),
    CONSTRAINT PK_OPERACION PRIMARY KEY (CODIGO)
);
