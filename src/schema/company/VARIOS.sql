-- Settings of the company, one row per key; every value is text.
CREATE TABLE VARIOS (
    VARIAB     VARCHAR(60) NOT NULL,
    CONTENIDO  VARCHAR(400),
    CONSTRAINT PK_VARIOS PRIMARY KEY (VARIAB)
);
