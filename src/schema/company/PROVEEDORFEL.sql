-- Electronic-invoicing providers by code: the service's WSDL (RUTA) and endpoint (URL).
CREATE TABLE PROVEEDORFEL (
    PROVEEDORID INTEGER NOT NULL,
    RUTA        VARCHAR(250),
    URL         VARCHAR(250),
    CONSTRAINT PK_PROVEEDORFEL PRIMARY KEY (PROVEEDORID)
);
