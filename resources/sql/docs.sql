-- Document catalogue (data/seguridad/docs.mdb), read only by the program.
-- The picker lists GruposDocumentos by Orden and reads the k-th group's names
-- from the table Documentos<k>, k being the group's position in that order
-- (counted from 1), not its Orden value. Orden therefore runs 1..N here, so
-- that Orden and table number match: a new group goes at the end with the
-- next number and a new DocumentosN table, or every later table must be
-- renumbered. No text below may hold a semicolon (one statement per line).

CREATE TABLE GruposDocumentos (Orden INTEGER, TipoDocumento TEXT);
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (1, 'Documentación administrativa de la empresa');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (2, 'Subcontratación (Ley 32/2006 y R.D. 1109/2007)');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (3, 'Organización preventiva de la empresa');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (4, 'Coordinación de seguridad y salud en la obra');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (5, 'Documentación de los trabajadores');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (6, 'Maquinaria y equipos de trabajo');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (7, 'Medios auxiliares e instalaciones provisionales');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (8, 'Trabajadores autónomos');
INSERT INTO GruposDocumentos (Orden, TipoDocumento) VALUES (9, 'Empresas de trabajo temporal');

-- 1. Company paperwork asked before the company enters the site.
CREATE TABLE Documentos1 (Documento TEXT);
INSERT INTO Documentos1 (Documento) VALUES ('Escritura de constitución de la sociedad y poderes del representante legal');
INSERT INTO Documentos1 (Documento) VALUES ('Tarjeta de identificación fiscal (CIF/NIF)');
INSERT INTO Documentos1 (Documento) VALUES ('Declaración censal de alta en actividad (modelo 036/037) o alta en el IAE');
INSERT INTO Documentos1 (Documento) VALUES ('Certificado de inscripción en el Registro de Empresas Acreditadas (REA)');
INSERT INTO Documentos1 (Documento) VALUES ('Certificado de estar al corriente de las obligaciones tributarias (Agencia Tributaria)');
INSERT INTO Documentos1 (Documento) VALUES ('Certificado de estar al corriente de pago con la Seguridad Social');
INSERT INTO Documentos1 (Documento) VALUES ('Certificado específico de contratistas y subcontratistas (art. 43 de la Ley General Tributaria)');
INSERT INTO Documentos1 (Documento) VALUES ('Código de cuenta de cotización de la empresa en la Seguridad Social');
INSERT INTO Documentos1 (Documento) VALUES ('Recibo de liquidación de cotizaciones (RLC, antiguo TC1)');
INSERT INTO Documentos1 (Documento) VALUES ('Relación nominal de trabajadores (RNT, antiguo TC2)');
INSERT INTO Documentos1 (Documento) VALUES ('Póliza del seguro de responsabilidad civil y justificante del último pago');
INSERT INTO Documentos1 (Documento) VALUES ('Certificado de cobertura de las contingencias profesionales (mutua colaboradora)');
INSERT INTO Documentos1 (Documento) VALUES ('Contrato con la empresa comitente (objeto, alcance y plazo de los trabajos)');
INSERT INTO Documentos1 (Documento) VALUES ('Declaración del porcentaje de trabajadores con contrato indefinido (Ley 32/2006)');
INSERT INTO Documentos1 (Documento) VALUES ('Designación del representante de la empresa en la obra (jefe de obra o encargado)');
INSERT INTO Documentos1 (Documento) VALUES ('Convenio colectivo de aplicación a los trabajadores de la empresa');

-- 2. Subcontracting chain (Ley 32/2006 and R.D. 1109/2007).
CREATE TABLE Documentos2 (Documento TEXT);
INSERT INTO Documentos2 (Documento) VALUES ('Libro de Subcontratación habilitado por la autoridad laboral');
INSERT INTO Documentos2 (Documento) VALUES ('Anotación de la empresa en el Libro de Subcontratación (nivel y empresa comitente)');
INSERT INTO Documentos2 (Documento) VALUES ('Comunicación de la subcontratación al coordinador de seguridad y salud');
INSERT INTO Documentos2 (Documento) VALUES ('Comunicación de la subcontratación a los representantes de los trabajadores');
INSERT INTO Documentos2 (Documento) VALUES ('Certificado de inscripción en el REA de cada empresa subcontratista');
INSERT INTO Documentos2 (Documento) VALUES ('Declaración responsable de cumplir los requisitos del artículo 4 de la Ley 32/2006');
INSERT INTO Documentos2 (Documento) VALUES ('Contrato de subcontratación (objeto, nivel de subcontratación y empresa comitente)');
INSERT INTO Documentos2 (Documento) VALUES ('Identificación de la persona que dirige los trabajos de la empresa subcontratista');
INSERT INTO Documentos2 (Documento) VALUES ('Justificante de entrega de la parte del plan de seguridad y salud que afecta a la empresa');
INSERT INTO Documentos2 (Documento) VALUES ('Acreditación de organización productiva propia y de medios materiales y personales');
INSERT INTO Documentos2 (Documento) VALUES ('Aprobación de la dirección facultativa de la subcontratación excepcional (art. 5.3 Ley 32/2006)');
INSERT INTO Documentos2 (Documento) VALUES ('Comunicación de la subcontratación excepcional a la autoridad laboral');
INSERT INTO Documentos2 (Documento) VALUES ('Copia de la comunicación de apertura del centro de trabajo');

-- 3. The company's own prevention system (Ley 31/1995 and R.D. 39/1997).
CREATE TABLE Documentos3 (Documento TEXT);
INSERT INTO Documentos3 (Documento) VALUES ('Modalidad de organización preventiva adoptada (arts. 30 y 31 LPRL, R.D. 39/1997)');
INSERT INTO Documentos3 (Documento) VALUES ('Concierto con el servicio de prevención ajeno y justificante de su vigencia');
INSERT INTO Documentos3 (Documento) VALUES ('Acta de constitución del servicio de prevención propio o mancomunado');
INSERT INTO Documentos3 (Documento) VALUES ('Designación de trabajadores para las actividades preventivas');
INSERT INTO Documentos3 (Documento) VALUES ('Plan de prevención de riesgos laborales de la empresa');
INSERT INTO Documentos3 (Documento) VALUES ('Evaluación de riesgos laborales de la empresa (art. 16 LPRL)');
INSERT INTO Documentos3 (Documento) VALUES ('Evaluación de riesgos específica de los trabajos a realizar en la obra');
INSERT INTO Documentos3 (Documento) VALUES ('Planificación de la actividad preventiva');
INSERT INTO Documentos3 (Documento) VALUES ('Procedimientos e instrucciones de trabajo seguro');
INSERT INTO Documentos3 (Documento) VALUES ('Certificado del concierto de la vigilancia de la salud');
INSERT INTO Documentos3 (Documento) VALUES ('Medidas de emergencia y primeros auxilios de la empresa (art. 20 LPRL)');
INSERT INTO Documentos3 (Documento) VALUES ('Nombramiento o comunicación de los delegados de prevención');
INSERT INTO Documentos3 (Documento) VALUES ('Memoria anual de actividades preventivas');
INSERT INTO Documentos3 (Documento) VALUES ('Auditoría del sistema de prevención (cuando sea exigible)');

-- 4. Site coordination (R.D. 1627/1997, R.D. 171/2004, art. 32 bis LPRL).
CREATE TABLE Documentos4 (Documento TEXT);
INSERT INTO Documentos4 (Documento) VALUES ('Nombramiento del coordinador de seguridad y salud durante la ejecución de la obra');
INSERT INTO Documentos4 (Documento) VALUES ('Estudio o estudio básico de seguridad y salud del proyecto');
INSERT INTO Documentos4 (Documento) VALUES ('Plan de seguridad y salud del contratista');
INSERT INTO Documentos4 (Documento) VALUES ('Acta de aprobación del plan de seguridad y salud');
INSERT INTO Documentos4 (Documento) VALUES ('Modificaciones o anexos al plan de seguridad y salud y su aprobación');
INSERT INTO Documentos4 (Documento) VALUES ('Acta de adhesión al plan de seguridad y salud (subcontratista o autónomo)');
INSERT INTO Documentos4 (Documento) VALUES ('Comunicación de apertura del centro de trabajo a la autoridad laboral');
INSERT INTO Documentos4 (Documento) VALUES ('Aviso previo a la autoridad laboral');
INSERT INTO Documentos4 (Documento) VALUES ('Libro de incidencias');
INSERT INTO Documentos4 (Documento) VALUES ('Nombramiento de recurso preventivo (art. 32 bis LPRL)');
INSERT INTO Documentos4 (Documento) VALUES ('Acta de reunión de coordinación de actividades empresariales (R.D. 171/2004)');
INSERT INTO Documentos4 (Documento) VALUES ('Información sobre los riesgos de la obra y las medidas de emergencia entregada a la empresa');
INSERT INTO Documentos4 (Documento) VALUES ('Información sobre los riesgos de la actividad de la empresa que afectan a otras empresas');
INSERT INTO Documentos4 (Documento) VALUES ('Comunicación e investigación de accidentes e incidentes en la obra');
INSERT INTO Documentos4 (Documento) VALUES ('Registro de control de acceso de empresas y trabajadores a la obra');
INSERT INTO Documentos4 (Documento) VALUES ('Permisos de trabajo para tareas de riesgo especial');

-- 5. Per-worker documents.
CREATE TABLE Documentos5 (Documento TEXT);
INSERT INTO Documentos5 (Documento) VALUES ('DNI o NIE del trabajador');
INSERT INTO Documentos5 (Documento) VALUES ('Contrato de trabajo');
INSERT INTO Documentos5 (Documento) VALUES ('Alta del trabajador en la Seguridad Social');
INSERT INTO Documentos5 (Documento) VALUES ('Inclusión del trabajador en la Relación nominal de trabajadores (RNT)');
INSERT INTO Documentos5 (Documento) VALUES ('Autorización de residencia y trabajo (trabajadores extranjeros)');
INSERT INTO Documentos5 (Documento) VALUES ('Certificado de aptitud médica para el puesto de trabajo (art. 22 LPRL)');
INSERT INTO Documentos5 (Documento) VALUES ('Renuncia al reconocimiento médico (cuando sea voluntario)');
INSERT INTO Documentos5 (Documento) VALUES ('Certificado de formación en prevención de riesgos laborales (art. 19 LPRL)');
INSERT INTO Documentos5 (Documento) VALUES ('Formación preventiva por oficio según el Convenio General del Sector de la Construcción');
INSERT INTO Documentos5 (Documento) VALUES ('Formación preventiva según el Convenio colectivo del sector del metal (obras de construcción)');
INSERT INTO Documentos5 (Documento) VALUES ('Tarjeta Profesional de la Construcción (TPC)');
INSERT INTO Documentos5 (Documento) VALUES ('Certificado de formación de nivel básico en prevención de riesgos laborales');
INSERT INTO Documentos5 (Documento) VALUES ('Información de los riesgos del puesto de trabajo entregada al trabajador (art. 18 LPRL)');
INSERT INTO Documentos5 (Documento) VALUES ('Registro de entrega de equipos de protección individual (EPIs)');
INSERT INTO Documentos5 (Documento) VALUES ('Autorización de uso de maquinaria y equipos de trabajo');
INSERT INTO Documentos5 (Documento) VALUES ('Carné de operador de grúa torre o de grúa móvil autopropulsada');
INSERT INTO Documentos5 (Documento) VALUES ('Formación para el montaje y desmontaje de andamios (R.D. 2177/2004)');
INSERT INTO Documentos5 (Documento) VALUES ('Carné o habilitación profesional (instalador, soldador, conductor)');
INSERT INTO Documentos5 (Documento) VALUES ('Nombramiento del trabajador como recurso preventivo');
INSERT INTO Documentos5 (Documento) VALUES ('Formación en primeros auxilios y actuación en emergencias');

-- 6. Machinery and work equipment (R.D. 1215/1997, R.D. 1644/2008).
CREATE TABLE Documentos6 (Documento TEXT);
INSERT INTO Documentos6 (Documento) VALUES ('Declaración CE de conformidad de la máquina');
INSERT INTO Documentos6 (Documento) VALUES ('Marcado CE y placa de características');
INSERT INTO Documentos6 (Documento) VALUES ('Manual de instrucciones del fabricante en castellano');
INSERT INTO Documentos6 (Documento) VALUES ('Certificado de adecuación al R.D. 1215/1997 (equipos sin marcado CE)');
INSERT INTO Documentos6 (Documento) VALUES ('Documento que acredita la posesión de la máquina: propiedad, alquiler o leasing (art. 8.2 Ley 32/2006)');
INSERT INTO Documentos6 (Documento) VALUES ('Registro de mantenimiento y revisiones periódicas');
INSERT INTO Documentos6 (Documento) VALUES ('Inspección técnica de vehículos (ITV) en vigor');
INSERT INTO Documentos6 (Documento) VALUES ('Permiso de circulación y ficha técnica del vehículo');
INSERT INTO Documentos6 (Documento) VALUES ('Seguro obligatorio del vehículo o de responsabilidad civil de la máquina');
INSERT INTO Documentos6 (Documento) VALUES ('Autorización de uso de la máquina al operador designado');
INSERT INTO Documentos6 (Documento) VALUES ('Proyecto de instalación de la grúa torre');
INSERT INTO Documentos6 (Documento) VALUES ('Certificado de montaje y puesta en servicio de la grúa torre');
INSERT INTO Documentos6 (Documento) VALUES ('Inspecciones periódicas de aparatos de elevación por organismo de control autorizado');
INSERT INTO Documentos6 (Documento) VALUES ('Certificados de accesorios de elevación (eslingas, cadenas, ganchos)');
INSERT INTO Documentos6 (Documento) VALUES ('Evaluación de riesgos de la máquina en su puesto de trabajo');

-- 7. Auxiliary means and temporary site installations.
CREATE TABLE Documentos7 (Documento TEXT);
INSERT INTO Documentos7 (Documento) VALUES ('Plan de montaje, utilización y desmontaje del andamio (R.D. 2177/2004)');
INSERT INTO Documentos7 (Documento) VALUES ('Certificado de montaje del andamio firmado por persona competente');
INSERT INTO Documentos7 (Documento) VALUES ('Certificado de conformidad del andamio con las normas UNE-EN de aplicación');
INSERT INTO Documentos7 (Documento) VALUES ('Manual de instrucciones del fabricante del andamio');
INSERT INTO Documentos7 (Documento) VALUES ('Registro de inspecciones periódicas del andamio');
INSERT INTO Documentos7 (Documento) VALUES ('Plataformas elevadoras móviles de personal: marcado CE, manual y revisiones');
INSERT INTO Documentos7 (Documento) VALUES ('Certificado de las redes de seguridad (UNE-EN 1263)');
INSERT INTO Documentos7 (Documento) VALUES ('Certificado de las protecciones provisionales de borde (UNE-EN 13374)');
INSERT INTO Documentos7 (Documento) VALUES ('Certificado de líneas de vida y puntos de anclaje instalados');
INSERT INTO Documentos7 (Documento) VALUES ('Escaleras de mano: marcado y estado de conservación');
INSERT INTO Documentos7 (Documento) VALUES ('Certificado de la instalación eléctrica provisional de obra (ITC-BT-33)');
INSERT INTO Documentos7 (Documento) VALUES ('Revisiones periódicas de los cuadros eléctricos y de la toma de tierra');
INSERT INTO Documentos7 (Documento) VALUES ('Revisión de extintores y medios de protección contra incendios');
INSERT INTO Documentos7 (Documento) VALUES ('Instrucciones o cálculo de entibaciones y apuntalamientos');
INSERT INTO Documentos7 (Documento) VALUES ('Documentación de las casetas de obra e instalaciones de higiene y bienestar');

-- 8. Self-employed workers.
CREATE TABLE Documentos8 (Documento TEXT);
INSERT INTO Documentos8 (Documento) VALUES ('Alta en el Régimen Especial de Trabajadores Autónomos (RETA)');
INSERT INTO Documentos8 (Documento) VALUES ('Último recibo de cotización al RETA');
INSERT INTO Documentos8 (Documento) VALUES ('Declaración censal de alta en actividad o alta en el IAE');
INSERT INTO Documentos8 (Documento) VALUES ('Certificado de estar al corriente de las obligaciones tributarias');
INSERT INTO Documentos8 (Documento) VALUES ('Certificado de estar al corriente de pago con la Seguridad Social');
INSERT INTO Documentos8 (Documento) VALUES ('Póliza del seguro de responsabilidad civil y justificante del último pago');
INSERT INTO Documentos8 (Documento) VALUES ('Certificado de inscripción en el REA (autónomo con trabajadores a su cargo)');
INSERT INTO Documentos8 (Documento) VALUES ('Acreditación de la formación en prevención de riesgos laborales');
INSERT INTO Documentos8 (Documento) VALUES ('Reconocimiento médico o declaración de aptitud para el trabajo');
INSERT INTO Documentos8 (Documento) VALUES ('Acta de adhesión al plan de seguridad y salud');
INSERT INTO Documentos8 (Documento) VALUES ('Recibí de la información de riesgos y medidas de emergencia de la obra (R.D. 171/2004)');
INSERT INTO Documentos8 (Documento) VALUES ('Relación de equipos de trabajo y medios auxiliares que aporta a la obra');
INSERT INTO Documentos8 (Documento) VALUES ('Declaración de disponer y utilizar los equipos de protección individual necesarios');
INSERT INTO Documentos8 (Documento) VALUES ('Contrato de trabajador autónomo económicamente dependiente (cuando proceda)');

-- 9. Temporary-work agencies (R.D. 216/1999).
CREATE TABLE Documentos9 (Documento TEXT);
INSERT INTO Documentos9 (Documento) VALUES ('Autorización administrativa de la empresa de trabajo temporal');
INSERT INTO Documentos9 (Documento) VALUES ('Contrato de puesta a disposición');
INSERT INTO Documentos9 (Documento) VALUES ('Información de los riesgos del puesto facilitada por la empresa usuaria (R.D. 216/1999)');
INSERT INTO Documentos9 (Documento) VALUES ('Contratos de trabajo de los trabajadores puestos a disposición');
INSERT INTO Documentos9 (Documento) VALUES ('Alta en la Seguridad Social de los trabajadores puestos a disposición');
INSERT INTO Documentos9 (Documento) VALUES ('Certificado de estar al corriente de las obligaciones tributarias');
INSERT INTO Documentos9 (Documento) VALUES ('Certificado de estar al corriente de pago con la Seguridad Social');
INSERT INTO Documentos9 (Documento) VALUES ('Certificado de formación preventiva de los trabajadores puestos a disposición');
INSERT INTO Documentos9 (Documento) VALUES ('Certificado de aptitud médica de los trabajadores puestos a disposición');
INSERT INTO Documentos9 (Documento) VALUES ('Tarjeta Profesional de la Construcción de los trabajadores puestos a disposición');
INSERT INTO Documentos9 (Documento) VALUES ('Registro de entrega de equipos de protección individual');
INSERT INTO Documentos9 (Documento) VALUES ('Póliza del seguro de responsabilidad civil');
