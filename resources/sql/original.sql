-- Empty project database (data/seguridad/original.mdb).
-- Plain rowid tables with no UNIQUE, PRIMARY KEY or DEFAULT: older project
-- files may hold duplicate keys and must still open, and the program keeps
-- keys unique itself, ignoring letter case. Dates hold ISO text written by
-- the program. Booleans and codes are integers (non-zero is true).

-- Companies, keyed by cif. trabajadores and rpreventivos are read, never
-- written, and are kept so that reading every column finds them.
CREATE TABLE empresa (
    cif TEXT,
    nombre TEXT,
    direccion TEXT,
    telefono TEXT,
    poblacion TEXT,
    cpostal TEXT,
    municipio TEXT,
    actividad TEXT,
    modalidad TEXT,
    nss TEXT,
    clave TEXT,
    trabajadores INTEGER,
    rpreventivos INTEGER
);

-- Workers, keyed by dni.
CREATE TABLE personal (
    cif TEXT,
    dni TEXT,
    nombre TEXT,
    apellido1 TEXT,
    apellido2 TEXT,
    telefono_familiar TEXT,
    nss TEXT,
    email TEXT,
    observaciones TEXT,
    formacion_preventiva TEXT,
    oficio_profesion TEXT,
    cualificacion_profesional TEXT,
    revision_medica INTEGER,
    capacidades_laborales TEXT,
    cargo TEXT,
    aptitud TEXT,
    carnets_profesionales TEXT,
    autorizaciones TEXT,
    direccion_facultativa TEXT,
    recurso_preventivo INTEGER,
    entrega_epis INTEGER,
    presente_en_obra INTEGER,
    fecha_entrada DATETIME,
    fecha_salida DATETIME
);

-- Leave periods, several rows per dni. Read, never written by the program.
CREATE TABLE bajas (
    dni TEXT,
    fecha_inicio DATETIME,
    fecha_fin DATETIME
);

-- Machines, keyed by prefijo. The check-box indicators are TEXT because the
-- program writes them as the text 0 or 1 and the grid shows them as stored.
CREATE TABLE maquinaria (
    prefijo TEXT,
    maquinaria TEXT,
    matricula TEXT,
    situacion TEXT,
    observaciones TEXT,
    actuacion_preventiva TEXT,
    estado_conservacion INTEGER,
    instrucciones_manejo TEXT,
    acta_aprobacion_uso TEXT,
    marcado_ce TEXT,
    fecha_ultima_revision DATETIME,
    tiene_fecha_ultima_revision INTEGER,
    maquinista TEXT,
    responsable_mantenimiento TEXT,
    regimen TEXT,
    propietario TEXT
);

-- Auxiliary means, keyed by prefijo. Indicators as for machines.
-- propietario is last, where converting an older project file adds it.
CREATE TABLE medios_auxiliares (
    prefijo TEXT,
    medio_auxiliar TEXT,
    situacion TEXT,
    observaciones TEXT,
    actuacion_preventiva TEXT,
    vida_util TEXT,
    estado_conservacion INTEGER,
    prueba_de_servicio TEXT,
    acta_aprobacion_uso TEXT,
    fecha_ultima_revision DATETIME,
    tiene_fecha_ultima_revision INTEGER,
    propietario TEXT
);

-- Documents handed in, keyed by id.
CREATE TABLE documentos (
    id TEXT,
    nombre TEXT,
    estado TEXT,
    situacion TEXT,
    observaciones TEXT,
    fecha_ultima_revision DATETIME,
    tiene_fecha_ultima_revision INTEGER
);

-- Link of a document to the company that handed it in.
CREATE TABLE empresa_documento (
    cif TEXT,
    id_doc TEXT
);

-- Chapter titles. Kept empty so the lookup by chapter number finds its table.
CREATE TABLE capitulos (
    num INTEGER,
    titulo TEXT
);

-- One row: the project-file format version, read by column position.
-- A file holding another text is offered a conversion when opened.
CREATE TABLE version (
    version TEXT
);

INSERT INTO version (version) VALUES ('Astrevia 2.1');
