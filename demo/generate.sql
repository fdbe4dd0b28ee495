-- Large synthetic catalogue, sized by the shell parameters @records and
-- @authors. Run after the CREATE TABLE statements of schema.sql and before
-- its CREATE INDEX statements (generate.sh does the splitting), so the
-- bulk inserts do not maintain indexes.
--
-- Everything is derived from row numbers with fixed multipliers, so two
-- runs with the same sizes give identical files. About one value in five
-- of each auxiliary table is a variant (no accents, capitals, trailing
-- blank, reordered name) of the value just before it, so the duplicate
-- finder has real work to do at scale.

BEGIN;

-- ---------------------------------------------------------------------
-- Word lists: voc(lista, k) with k = 0 .. n-1, and their sizes.
-- ---------------------------------------------------------------------
CREATE TEMP TABLE palabra (orden INTEGER PRIMARY KEY, lista TEXT, w TEXT);

INSERT INTO palabra (lista, w)
SELECT 'ap', value FROM json_each('["García","Fernández","González","Rodríguez","López","Martínez",
 "Sánchez","Pérez","Gómez","Martín","Jiménez","Ruiz","Hernández","Díaz","Moreno","Muñoz","Álvarez",
 "Romero","Alonso","Gutiérrez","Navarro","Torres","Domínguez","Vázquez","Ramos","Gil","Ramírez",
 "Serrano","Blanco","Molina","Morales","Suárez","Ortega","Delgado","Castro","Ortiz","Rubio","Marín",
 "Sanz","Núñez","Iglesias","Medina","Garrido","Cortés","Castillo","Santos","Lozano","Guerrero","Cano",
 "Prieto","Méndez","Cruz","Calvo","Gallego","Herrera","Márquez","León","Peña","Cabrera","Flores",
 "Campos","Vega","Fuentes","Carrasco","Díez","Caballero","Reyes","Nieto","Aguilar","Pascual",
 "Santana","Herrero","Montero","Lorenzo","Hidalgo","Giménez","Ibáñez","Ferrer","Durán","Benítez",
 "Zubizarreta","Echeverría","Arrieta","Goikoetxea","Quiroga","Otero","Vilaseca","Puigdomènech",
 "Castañeda","Villalobos","Argüelles","Peñalver","Ávila","Úbeda","Oñate","Cáceres"]');

INSERT INTO palabra (lista, w)
SELECT 'nom', value FROM json_each('["Antonio","José","Manuel","Francisco","Juan","David","José Luis",
 "Jesús","Javier","Carlos","Miguel Ángel","Rafael","Pedro","Ángel","Alejandro","Fernando","Luis",
 "Sergio","Pablo","Jorge","Alberto","Andrés","Ramón","Joaquín","Enrique","Raúl","Víctor","Tomás",
 "Íñigo","Óscar","María","Carmen","Ana","Isabel","Laura","Cristina","Marta","Lucía","Pilar","Rosa",
 "Elena","Concepción","Mercedes","Manuela","Beatriz","Nuria","Silvia","Julia","Irene","Raquel",
 "Rocío","Sofía","Begoña","Inés","Montserrat","Ainhoa","Noelia","Estíbaliz","Mónica","Ángela"]');

INSERT INTO palabra (lista, w)
SELECT 'tit', value FROM json_each('["El silencio","La memoria","Los caminos","Las voces","El jardín",
 "La sombra","El viaje","La ciudad","El secreto","La isla","El faro","La casa","Los años",
 "El último verano","La noche","El río","La frontera","El cuaderno","La carta","El tiempo","La luz",
 "El mapa","Las huellas","El eco","La herencia","El invierno","La travesía","El guardián","La lluvia",
 "El reloj","Los pájaros","La biblioteca","El bosque","La estación","El puerto","La piel","El nombre",
 "La canción","El sueño","La mirada","El regreso","Las raíces","El vuelo","La tormenta","El espejo",
 "La orilla","El olvido","Los días","La promesa","El camino","La llave","El mar","La montaña",
 "El fuego","La ventana","El pozo","La senda","El trigo","Historia","El árbol","Crónica",
 "Cuentos","Diccionario","Atlas","Manual","Guía"]');

INSERT INTO palabra (lista, w)
SELECT 'de', value FROM json_each('["de la memoria","del olvido","de los sueños","de Sefarad",
 "del norte","de la infancia","de Castilla","de agua","de sal","de las palabras","del sur",
 "de Andalucía","de la noche","de Galicia","de papel","del desierto","de los tejados","de invierno",
 "del tiempo","de Aragón","de la ciudad","del alba","de ceniza","de Madrid","de los lobos",
 "de las estrellas","del faro","de Extremadura","de la frontera","de otoño","del puerto",
 "de los Andes","de la sierra","de mi abuelo","del emigrante","de Asturias","de cristal","del río",
 "de la luna","de Navarra","del viento","de la guerra","de León","de los gigantes","de Toledo",
 "del Ebro","de Cádiz","del Mediterráneo","de la selva","del bosque","de Valencia","del dragón",
 "de Salamanca","de la tierra","de Canarias","de la lluvia","de Murcia","del silencio","de Córdoba",
 "de verano","de Ávila","de Logroño","de Peñíscola","de Úbeda","de Cuenca","de Soria"]');

INSERT INTO palabra (lista, w)
SELECT 'sub', value FROM json_each('["novela","relatos","memorias","crónica de un viaje","poemas",
 "ensayo","una historia verdadera","edición crítica","antología","cuaderno de actividades",
 "guía didáctica","teatro","estudio preliminar","edición ilustrada","narraciones"]');

INSERT INTO palabra (lista, w)
SELECT 'cdu', value FROM json_each('["N","N","N","P","T","I","J","J","C","03","1","159.9","2",
 "30","34","37","5","51","53","57","61","62","7","78","79","81","82","91","929","94","946"]');

INSERT INTO palabra (lista, w)
SELECT 'mat', value FROM json_each('["Historia","Literatura","Arte","Música","Geografía",
 "Arquitectura","Educación","Pedagogía","Filosofía","Economía","Derecho","Medicina","Biología",
 "Química","Física","Matemáticas","Astronomía","Botánica","Zoología","Ecología","Agricultura",
 "Ganadería","Pesca","Industria","Comercio","Turismo","Gastronomía","Folclore","Etnografía",
 "Lingüística","Poesía","Teatro","Cine","Fotografía","Pintura","Escultura","Deporte","Religión",
 "Mitología","Sociología","Psicología","Política","Urbanismo","Ingeniería","Informática",
 "Navegación","Cartografía","Arqueología","Numismática","Heráldica","Genealogía","Demografía",
 "Emigración","Minería","Ferrocarriles","Vivienda","Salud pública","Juegos","Costumbres",
 "Fiestas populares"]');

INSERT INTO palabra (lista, w)
SELECT 'lug', value FROM json_each('["España","Andalucía","Aragón","Asturias","Baleares","Canarias",
 "Cantabria","Castilla y León","Castilla-La Mancha","Cataluña","Extremadura","Galicia","La Rioja",
 "Madrid","Murcia","Navarra","País Vasco","Valencia","Ceuta","Melilla","Portugal","Francia","Italia",
 "México","Argentina","Perú","Chile","Colombia","Cuba","Marruecos","Europa","América Latina",
 "Filipinas","Guinea Ecuatorial","Bolivia","Uruguay","Venezuela","Ecuador","Paraguay","Costa Rica"]');

INSERT INTO palabra (lista, w)
SELECT 'epo', value FROM json_each('["Siglo XV","Siglo XVI","Siglo XVII","Siglo XVIII","Siglo XIX",
 "Siglo XX","Siglo XXI","Edad Media","Prehistoria","Edad Moderna","Edad Contemporánea","1936-1939",
 "Reconquista","Ilustración","Romanticismo","Transición","Posguerra","Restauración","Siglo de Oro",
 "Al-Ándalus","Época romana","Barroco","Renacimiento","Biografías","Diccionarios"]');

INSERT INTO palabra (lista, w)
SELECT 'ed2', value FROM json_each('[""," Hermanos"," y Asociados"," del Norte"," del Sur",
 " de Levante"," Ibérica"," Libros"," Multimedia"," Atlántida"]');

INSERT INTO palabra (lista, w)
SELECT 'edpre', value FROM json_each('["Ediciones ","Editorial ","Ed. ","","Grupo ","Librería "]');

INSERT INTO palabra (lista, w)
SELECT 'edsuf', value FROM json_each('["",", S.A."," S.L."," y Cía."]');

INSERT INTO palabra (lista, w)
SELECT 'apl', value FROM json_each('["Educación Infantil","Educación Primaria","Primer ciclo de Primaria",
 "Segundo ciclo de Primaria","Tercer ciclo de Primaria","Educación Secundaria Obligatoria",
 "Bachillerato","Formación Profesional","Educación de adultos","Pedagogía terapéutica",
 "Atención a la diversidad","Animación a la lectura","Lectura en voz alta","Plan lector","Tutoría",
 "Orientación académica","Educación para la salud","Educación vial","Coeducación",
 "Educación ambiental","Biblioteca de aula","Formación del profesorado","Consulta",
 "Español para extranjeros","Refuerzo educativo"]');

INSERT INTO palabra (lista, w)
SELECT 'ubi', value FROM json_each('["Estantería","Armario","Depósito","Sala de lectura","Sección",
 "Vitrina","Planta","Módulo","Aula","Pasillo"]');

INSERT INTO palabra (lista, w)
SELECT 'pro', value FROM json_each('["Compra","Donación","Canje","Dotación de la Consejería",
 "Legado particular","Depósito municipal","AMPA","Plan de fomento de la lectura",
 "Ejemplar de muestra","Premio","Intercambio","Fondo antiguo","Ayuntamiento",
 "Diputación Provincial","Fundación cultural","Ministerio de Cultura","Programa de gratuidad",
 "Asociación de vecinos","Herencia","Suscripción"]');

CREATE TEMP TABLE voc (lista TEXT, k INTEGER, w TEXT, PRIMARY KEY (lista, k)) WITHOUT ROWID;
INSERT INTO voc
SELECT lista, row_number() OVER (PARTITION BY lista ORDER BY orden) - 1, w FROM palabra;

CREATE TEMP TABLE cuenta (lista TEXT PRIMARY KEY, n INTEGER) WITHOUT ROWID;
INSERT INTO cuenta SELECT lista, count(*) FROM voc GROUP BY lista;

-- ---------------------------------------------------------------------
-- Auxiliary values, built in one staging table so the variant rules are
-- written once. v is the row's variant kind; a variant row (v > 0) is
-- built from the base of the row before it.
-- ---------------------------------------------------------------------
CREATE TEMP TABLE valor (tabla TEXT, id INTEGER, v INTEGER, val TEXT, PRIMARY KEY (tabla, id)) WITHOUT ROWID;

-- Autores: "Apellido Apellido, Nombre", all combinations distinct up to
-- (surnames^2 * first names); kinds 1-4 every 20 rows.
WITH RECURSIVE
    n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @authors),
    c AS (SELECT (SELECT n FROM cuenta WHERE lista = 'ap') AS nap,
                 (SELECT n FROM cuenta WHERE lista = 'nom') AS nnom),
    b AS (SELECT i, CASE i % 20 WHEN 0 THEN 1 WHEN 5 THEN 2 WHEN 10 THEN 3 WHEN 15 THEN 4 ELSE 0 END AS v,
                 ((CASE WHEN i % 5 = 0 THEN i - 1 ELSE i END) * 7919) % (nap * nap * nnom) AS j,
                 nap, nnom
          FROM n, c),
    p AS (SELECT i, v,
                 (SELECT w FROM voc WHERE lista = 'ap'  AND k = j % nap) AS ap1,
                 (SELECT w FROM voc WHERE lista = 'ap'  AND k = (j / nap) % nap) AS ap2,
                 (SELECT w FROM voc WHERE lista = 'nom' AND k = (j / nap / nap) % nnom) AS nom
          FROM b)
INSERT INTO valor (tabla, id, v, val)
SELECT 'a', i, v, CASE WHEN v = 4 THEN nom || ' ' || ap1 || ' ' || ap2
                       ELSE ap1 || ' ' || ap2 || ', ' || nom END
FROM p;

-- Descriptores: "Materia - Lugar - Época", about @authors / 2 of them.
WITH RECURSIVE
    n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < max(1, @authors / 2)),
    c AS (SELECT (SELECT n FROM cuenta WHERE lista = 'mat') AS nm,
                 (SELECT n FROM cuenta WHERE lista = 'lug') AS nl,
                 (SELECT n FROM cuenta WHERE lista = 'epo') AS ne),
    b AS (SELECT i, CASE i % 20 WHEN 0 THEN 1 WHEN 5 THEN 2 WHEN 10 THEN 3 WHEN 15 THEN 5 ELSE 0 END AS v,
                 ((CASE WHEN i % 5 = 0 THEN i - 1 ELSE i END) * 7907) % (nm * nl * ne) AS j,
                 nm, nl, ne
          FROM n, c)
INSERT INTO valor (tabla, id, v, val)
SELECT 'd', i, v,
       (SELECT w FROM voc WHERE lista = 'mat' AND k = j % nm) || ' - ' ||
       (SELECT w FROM voc WHERE lista = 'lug' AND k = (j / nm) % nl) ||
       CASE WHEN j % 3 = 0 THEN '' ELSE ' - ' ||
       (SELECT w FROM voc WHERE lista = 'epo' AND k = (j / nm / nl) % ne) END
FROM b;

-- Editoriales: about 700 base names, each under up to three prefixes and
-- suffixes ("Ediciones Ruiz", "Ed. Ruiz", "Ruiz, S.A.").
WITH RECURSIVE
    n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000),
    b AS (SELECT i, (i * 13) % 700 AS j, i / 700 AS r,
                 CASE i % 40 WHEN 0 THEN 1 WHEN 20 THEN 2 ELSE 0 END AS v FROM n)
INSERT INTO valor (tabla, id, v, val)
SELECT 'e', i, v,
       (SELECT w FROM voc WHERE lista = 'edpre' AND k = (j + r * 2) % 6) ||
       (SELECT w FROM voc WHERE lista = 'ap'    AND k = j % 96) ||
       (SELECT w FROM voc WHERE lista = 'ed2'   AND k = (j / 96) % 10) ||
       (SELECT w FROM voc WHERE lista = 'edsuf' AND k = (j + r) % 4)
FROM b;

-- Aplicaciones: 25 base uses, then 25 variants of them.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO valor (tabla, id, v, val)
SELECT 'ap', i, CASE WHEN i <= 25 THEN 0 ELSE 1 + i % 3 END,
       (SELECT w FROM voc WHERE lista = 'apl' AND k = (i - 1) % 25)
FROM n;

-- Ubicaciones: "Estantería 12", "Armario 3"...; every tenth is a variant
-- of the one before.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200),
     b AS (SELECT i, CASE WHEN i % 10 = 0 THEN i - 1 ELSE i END AS j,
                  CASE WHEN i % 10 = 0 THEN 1 + (i / 10) % 3 ELSE 0 END AS v FROM n),
     -- m counts the base rows up to j, so every kind of place gets numbered
     c AS (SELECT i, v, j - j / 10 - 1 AS m FROM b)
INSERT INTO valor (tabla, id, v, val)
SELECT 'u', i, v, (SELECT w FROM voc WHERE lista = 'ubi' AND k = m % 10) || ' ' || (m / 10 + 1)
FROM c;

-- Procedencias: 20 bases, then 10 variants.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO valor (tabla, id, v, val)
SELECT 'p', i, CASE WHEN i <= 20 THEN 0 ELSE 1 + i % 3 END,
       (SELECT w FROM voc WHERE lista = 'pro' AND k = (i * 7) % 20)
FROM n;

-- Variant kinds: 1 no accents, 2 capitals (accented ones too, which
-- upper() leaves alone), 3 trailing blank, 5 double-dash separators.
UPDATE valor SET val =
    replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(
    replace(replace(replace(replace(val,
        'á','a'),'é','e'),'í','i'),'ó','o'),'ú','u'),'ü','u'),'ñ','n'),
        'Á','A'),'É','E'),'Í','I'),'Ó','O'),'Ú','U'),'Ñ','N'),'è','e')
WHERE v = 1;
UPDATE valor SET val =
    replace(replace(replace(replace(replace(replace(replace(replace(upper(val),
        'á','Á'),'é','É'),'í','Í'),'ó','Ó'),'ú','Ú'),'ü','Ü'),'ñ','Ñ'),'è','È')
WHERE v = 2;
UPDATE valor SET val = val || ' ' WHERE v = 3;
UPDATE valor SET val = replace(val, ' - ', ' -- ') WHERE v = 5;

INSERT INTO Autores      SELECT id, val FROM valor WHERE tabla = 'a'  ORDER BY id;
INSERT INTO Descriptores SELECT id, val FROM valor WHERE tabla = 'd'  ORDER BY id;
INSERT INTO Editoriales  SELECT id, val FROM valor WHERE tabla = 'e'  ORDER BY id;
INSERT INTO Aplicaciones SELECT id, val FROM valor WHERE tabla = 'ap' ORDER BY id;
INSERT INTO Ubicaciones  SELECT id, val FROM valor WHERE tabla = 'u'  ORDER BY id;
INSERT INTO Procedencias SELECT id, val FROM valor WHERE tabla = 'p'  ORDER BY id;

-- ---------------------------------------------------------------------
-- Fondos: title "article noun + complement", a subtitle for one in five,
-- ISBN-13 with a valid check digit from 1972 on.
-- ---------------------------------------------------------------------
WITH RECURSIVE
    n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @records),
    c AS (SELECT (SELECT n FROM cuenta WHERE lista = 'tit') AS nt,
                 (SELECT n FROM cuenta WHERE lista = 'de')  AS nd,
                 (SELECT n FROM cuenta WHERE lista = 'sub') AS ns,
                 (SELECT n FROM cuenta WHERE lista = 'cdu') AS nc),
    b AS (SELECT i, (i * 7001) % 1000003 AS h, 1950 + (i * 53) % 74 AS anio,
                 (i * 7919) % 10000000 AS r, nt, nd, ns, nc
          FROM n, c)
INSERT INTO Fondos (IdFondo, Titulo, Subtitulo, Anio, ISBN, Paginas, Edicion, CDU, IdAutor, IdEditorial)
SELECT i,
       (SELECT w FROM voc WHERE lista = 'tit' AND k = h % nt) || ' ' ||
       (SELECT w FROM voc WHERE lista = 'de'  AND k = (h / nt) % nd),
       CASE WHEN i % 5 = 0 THEN (SELECT w FROM voc WHERE lista = 'sub' AND k = (h / 7) % ns) END,
       anio,
       CASE WHEN anio >= 1972 THEN
           '978-84-' || substr(printf('%07d', r), 1, 4) || '-' || substr(printf('%07d', r), 5, 3) || '-' ||
           ((10 - (66 + 3 * (r / 1000000 % 10) + (r / 100000 % 10) + 3 * (r / 10000 % 10)
                      + (r / 1000 % 10) + 3 * (r / 100 % 10) + (r / 10 % 10) + 3 * (r % 10)) % 10) % 10)
       END,
       48 + (h % 60) * 8,
       (1 + i % 7 / 5 + i % 11 / 9) || 'ª ed.',
       (SELECT w FROM voc WHERE lista = 'cdu' AND k = (h / 13) % nc),
       ((i - 1) * 2654435761) % @authors + 1,
       ((i - 1) * 7907) % 2000 + 1
FROM b;

-- ---------------------------------------------------------------------
-- Links and copies.
-- ---------------------------------------------------------------------
-- Two authors per record: the main one, then another.
INSERT INTO Fondos_Autores (IdFondo, IdAutor)
SELECT IdFondo, IdAutor FROM Fondos ORDER BY IdFondo;
INSERT INTO Fondos_Autores (IdFondo, IdAutor)
SELECT IdFondo, ((IdFondo - 1) * 7919 + 12345) % @authors + 1 FROM Fondos ORDER BY IdFondo;

-- Two descriptors per record.
INSERT INTO Fondos_Descriptores (IdFondo, IdDescriptor)
SELECT IdFondo, ((IdFondo - 1) * 31337 + 1) % max(1, @authors / 2) + 1 FROM Fondos ORDER BY IdFondo;
INSERT INTO Fondos_Descriptores (IdFondo, IdDescriptor)
SELECT IdFondo, ((IdFondo - 1) * 7907 + 99) % max(1, @authors / 2) + 1 FROM Fondos ORDER BY IdFondo;

-- One application per record.
INSERT INTO Fondos_Aplicaciones (IdFondo, IdAplicacion)
SELECT IdFondo, (IdFondo * 13) % 50 + 1 FROM Fondos ORDER BY IdFondo;

-- One copy per record, a second for every even record: 1.5 per record.
-- Copy k of record i is numbered by counting the copies of records < i;
-- CROSS JOIN keeps Fondos as the outer loop, so rows arrive in key order
-- without a sort.
INSERT INTO Ejemplares (IdEjemplar, IdFondo, Signatura, Registro, FechaAlta, Prestable,
                        IdUbicacion, IdProcedencia)
SELECT e, IdFondo,
       CDU || ' ' || upper(substr(coalesce((SELECT a FROM Autores WHERE Autores.IdAutor = x.IdAutor), 'ANÓNIMO'), 1, 3))
           || ' ' || lower(substr(Titulo, CASE WHEN Titulo GLOB 'L[ao]s *' OR Titulo GLOB '[EL][la] *'
                                               THEN instr(Titulo, ' ') + 1 ELSE 1 END, 3)),
       10000 + e,
       date(max(Anio, 1985) || '-01-15',
            '+' || ((e * 97) % ((2023 - max(Anio, 1985)) * 365 + 1)) || ' days'),
       e % 23 <> 0,
       (e * 31) % 200 + 1,
       (e * 17) % 30 + 1
FROM (SELECT f.*, k, (IdFondo - 1) + (IdFondo - 1) / 2 + k AS e
      FROM Fondos f CROSS JOIN (SELECT 1 AS k UNION ALL SELECT 2)
      WHERE k = 1 OR IdFondo % 2 = 0) AS x;

COMMIT;
