-- Tables owned by the host: created by `qxhost init`, read and written by
-- the main program, the checker and the summary generator.
--
-- Rules kept throughout:
--  * text fields are TEXT; amounts are plain numerals stored as TEXT;
--  * dates are TEXT yyyymmdd, date-times TEXT 'yyyy-mm-dd hh:mm:ss';
--  * document type, week, state, appendix kind and order number are
--    INTEGER: statements compare them with bare numbers (semana = 0);
--  * key columns lead each declaration table and cNumero closes it, because
--    the row check value covers columns by position;
--  * key columns are NOT NULL (SQLite would otherwise let NULL into a key).

-- Coded parameters: one row per (Numero, Argumento); fields inside
-- Argumento and Funcion sit at fixed character positions.
CREATE TABLE IF NOT EXISTS PARAM (
    Numero       TEXT NOT NULL,
    Argumento    TEXT NOT NULL,
    Funcion      TEXT,
    Correl_Param TEXT,            -- may be '' (many rows carry no counter)
    PRIMARY KEY (Numero, Argumento)
);
-- Tariff headings are looked up by code and heading (the first 12 characters
-- of Argumento), once for every appendix line a declaration loads. The updater
-- builds it anew after each load of the parameter file.
CREATE INDEX IF NOT EXISTS PARAM_partida ON PARAM (Numero, substr(Argumento, 1, 12));

-- Tables that make up a declaration of each form (loaded from envzeq.txt).
CREATE TABLE IF NOT EXISTS envio_t (
    formulario   TEXT NOT NULL,
    tabla_o      TEXT NOT NULL,
    tabla_d      TEXT,
    tabla_ext    TEXT,
    indice       INTEGER,         -- 0..255
    obliga       INTEGER,         -- 0..255
    c_tip_doc_d  INTEGER,         -- 0..255
    -- NUMERIC: whole values stay integers, a fraction is kept if one comes.
    c_doc_id_d   NUMERIC,
    c_Formulario NUMERIC,
    c_periodo    NUMERIC,
    c_estado     NUMERIC,
    c_envio      NUMERIC,
    c_semana     NUMERIC,
    PRIMARY KEY (formulario, tabla_o)
);

-- Report codes known to the host.
CREATE TABLE IF NOT EXISTS reportes (
    codrep TEXT NOT NULL PRIMARY KEY,
    desrep TEXT,                  -- description
    numrep INTEGER                -- number the host attaches to the code
);

-- Taxpayers. Doc_id_d must stay the second column and Nombre the fourth:
-- the taxpayer list reads them by position.
CREATE TABLE IF NOT EXISTS CONT (
    Tip_doc_d    INTEGER NOT NULL,
    Doc_id_d     TEXT NOT NULL,
    Usuario      TEXT COLLATE NOCASE,
    Nombre       TEXT,
    Tipo_Ingreso INTEGER,
    PRIMARY KEY (Tip_doc_d, Doc_id_d)
);

-- Users; Tipo '0' sees every taxpayer. Passwords live in the workgroup
-- file, not here.
CREATE TABLE IF NOT EXISTS CLAVES (
    Usuario TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Tipo    TEXT
);

-- Working declaration header.
CREATE TABLE IF NOT EXISTS CAB (
    tip_doc_d  INTEGER NOT NULL,
    doc_id_d   TEXT NOT NULL,
    periodo    TEXT NOT NULL,
    formulario TEXT NOT NULL,
    semana     INTEGER NOT NULL,  -- 0 monthly, 1..5 weekly
    fec_pro    TEXT,              -- date of the last save, as the save writes it
    bcolibrad  TEXT,
    nrocheque  TEXT,
    cheque     TEXT,
    efectivo   TEXT,
    rectifica  TEXT,              -- '1' amends, '0' does not
    estado     INTEGER,           -- 0 consistent, 9 inconsistent
    cNumero    TEXT,
    PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, semana)
);

-- Working declaration boxes, one row per stored box.
CREATE TABLE IF NOT EXISTS DET (
    tip_doc_d  INTEGER NOT NULL,
    doc_id_d   TEXT NOT NULL,
    periodo    TEXT NOT NULL,
    formulario TEXT NOT NULL,
    semana     INTEGER NOT NULL,
    casilla    TEXT NOT NULL,     -- three digits, '002'
    i_valor    TEXT,
    idcasilla  TEXT,              -- '05' payment box, '01' any other
    estado     INTEGER,
    cNumero    TEXT,
    PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla)
);

-- Sent copy of a header; correl numbers the copies of one declaration.
CREATE TABLE IF NOT EXISTS HCAB (
    tip_doc_d  INTEGER NOT NULL,
    doc_id_d   TEXT NOT NULL,
    periodo    TEXT NOT NULL,
    formulario TEXT NOT NULL,
    semana     INTEGER NOT NULL,
    correl     TEXT NOT NULL,     -- three characters, '001'
    fec_pro    TEXT,
    bcolibrad  TEXT,
    nrocheque  TEXT,
    cheque     TEXT,
    efectivo   TEXT,
    rectifica  TEXT,
    estado     INTEGER,           -- 1 sent
    norden     INTEGER,           -- order number; 0 or NULL when none yet
    fec_env    TEXT,              -- sending date, yyyymmdd
    control    TEXT,              -- control number, eight characters
    cNumero    TEXT,
    PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, semana, correl)
);

-- Sent copy of the boxes.
CREATE TABLE IF NOT EXISTS HDET (
    tip_doc_d  INTEGER NOT NULL,
    doc_id_d   TEXT NOT NULL,
    periodo    TEXT NOT NULL,
    formulario TEXT NOT NULL,
    semana     INTEGER NOT NULL,
    correl     TEXT NOT NULL,
    casilla    TEXT NOT NULL,
    i_valor    TEXT,
    idcasilla  TEXT,
    estado     INTEGER,
    cNumero    TEXT,
    PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, semana, correl, casilla)
);

-- Stored appendix lines of working declarations (all kinds except the
-- retail-price lines before 201910; sub-kind 10 is stored as 0).
CREATE TABLE IF NOT EXISTS APENDICES (
    tip_doc_d      INTEGER NOT NULL,
    doc_id_d       TEXT NOT NULL,
    periodo        TEXT NOT NULL,
    formulario     TEXT NOT NULL,
    semana         INTEGER NOT NULL,
    tip_apendice   INTEGER NOT NULL,
    cod_partida    TEXT NOT NULL,
    fec_vigencia   TEXT NOT NULL,  -- yyyymmdd
    mto_ctd_afecta TEXT,
    por_mto_aporte TEXT,
    mto_tributo    TEXT,
    cNumero        TEXT,
    PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, semana,
                 tip_apendice, cod_partida, fec_vigencia)
);

-- Sent copy of the appendix lines.
CREATE TABLE IF NOT EXISTS hApendices (
    tip_doc_d      INTEGER NOT NULL,
    doc_id_d       TEXT NOT NULL,
    periodo        TEXT NOT NULL,
    formulario     TEXT NOT NULL,
    semana         INTEGER NOT NULL,
    correl         TEXT NOT NULL,
    tip_apendice   INTEGER NOT NULL,
    cod_partida    TEXT NOT NULL,
    fec_vigencia   TEXT NOT NULL,
    mto_ctd_afecta TEXT,
    por_mto_aporte TEXT,
    mto_tributo    TEXT,
    cNumero        TEXT,
    PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, semana, correl,
                 tip_apendice, cod_partida, fec_vigencia)
);

-- Registered report files. File numbers run over all rows, sequences per
-- code; both keys make a second registrar racing for the same number fail
-- instead of sharing a file name.
CREATE TABLE IF NOT EXISTS SPOOL (
    CodRep    TEXT NOT NULL,
    Secuencia TEXT NOT NULL,       -- '000001'
    Archivo   TEXT NOT NULL UNIQUE, -- '00000001.PRN'
    Fecha     TEXT,                -- 'yyyy-mm-dd hh:mm:ss'
    Usuario   TEXT,
    tip_doc_d INTEGER,
    Doc_id_d  TEXT,
    PRIMARY KEY (CodRep, Secuencia)
);
