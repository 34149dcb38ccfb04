"use strict";
// Instrumentation for the step-by-step view: rewrites a learner's program (JavaScript or
// TypeScript) with the compiler's transformer API so that, run beside the recording runtime
// (src/passos/servico/passos.mjs), it reports each statement, condition, call, return, exception,
// await and loop turn, with the bindings visible in every frame. Types are stripped by the same
// pass, and every position handed to the runtime is an index into tables built here from the
// learner's own text, so lines and columns stay the learner's.
//
// Request: {lang, texto, chamada?}. Reply: {instrumentado, tabelas} or, when the text cannot be
// instrumented as it is (a syntax error, TypeScript that Node.js does not strip), {original: true,
// linha, coluna, motivo}: the program is then run as written and fails as Node.js says.

// Lines (1-based) between the learner's text and the test call in the text shown beside the steps.
const LINHAS_ANTES_DA_CHAMADA = 2;

module.exports = function criarInstrumentador(ts) {
  const opcoesDeSaida = {
    target: ts.ScriptTarget.ESNext,
    module: ts.ModuleKind.ESNext,
    moduleDetection: ts.ModuleDetectionKind.Force,
    removeComments: true,
    useDefineForClassFields: true,
    verbatimModuleSyntax: false,
    isolatedModules: true,
  };

  // A name no identifier of the text starts with, for everything the instrumentation declares.
  function prefixoLivre(texto) {
    let prefixo = "__lp";
    for (let n = 1; texto.includes(prefixo); n++) prefixo = `__lp${n}_`;
    return prefixo;
  }

  // Node.js strips types and nothing else; these would need code generated from them.
  function naoApagavel(no) {
    const ambiente = (ts.getCombinedModifierFlags(no) & ts.ModifierFlags.Ambient) !== 0;
    if (ts.isEnumDeclaration(no)) return !ambiente;
    if (ts.isModuleDeclaration(no)) return !ambiente && ts.getModuleInstanceState?.(no) !== 0;
    if (ts.isParameter(no)) return ts.isParameterPropertyDeclaration?.(no, no.parent) ?? false;
    if (ts.isImportEqualsDeclaration(no)) return !no.isTypeOnly;
    if (ts.isTypeAssertionExpression?.(no)) return true;
    if (ts.isExportAssignment(no)) return no.isExportEquals === true;
    return false;
  }

  function primeiroNaoApagavel(fonte) {
    let achado = null;
    const visitar = (no) => {
      if (achado) return;
      if (naoApagavel(no)) {
        achado = no;
        return;
      }
      ts.forEachChild(no, visitar);
    };
    visitar(fonte);
    return achado;
  }

  function instrumentar(pedido) {
    const lang = pedido.lang === "ts" ? "ts" : "js";
    const texto = typeof pedido.texto === "string" ? pedido.texto : "";
    const chamada = typeof pedido.chamada === "string" && pedido.chamada.trim() ? pedido.chamada.trim() : null;
    const nome = lang === "ts" ? "programa.ts" : "programa.js";
    const tipoScript = lang === "ts" ? ts.ScriptKind.TS : ts.ScriptKind.JS;

    const fonte = ts.createSourceFile(nome, texto, ts.ScriptTarget.ESNext, true, tipoScript);
    const ondeEsta = (inicio, motivo) => {
      const { line, character } = fonte.getLineAndCharacterOfPosition(inicio);
      return { original: true, linha: line + 1, coluna: character + 1, motivo };
    };
    if (fonte.parseDiagnostics.length) return ondeEsta(fonte.parseDiagnostics[0].start ?? 0, "sintaxe");
    if (lang === "ts") {
      const no = primeiroNaoApagavel(fonte);
      if (no) return ondeEsta(no.getStart(fonte), "typescript");
    }
    let fonteChamada = null;
    if (chamada) {
      fonteChamada = ts.createSourceFile(nome, chamada, ts.ScriptTarget.ESNext, true, tipoScript);
      const unica = fonteChamada.statements.length === 1 && ts.isExpressionStatement(fonteChamada.statements[0]);
      if (fonteChamada.parseDiagnostics.length || !unica) return { erro: "A chamada do teste não é uma expressão válida." };
    }

    const prefixo = prefixoLivre(texto + (chamada ?? ""));
    const tabelas = { posicoes: [], trechos: [], funcoes: [], escopos: [] };
    const linhaDaChamada = texto.split("\n").length + LINHAS_ANTES_DA_CHAMADA + 1;

    const modulo = transformar(texto, nome, (contexto, arquivo) =>
      new Instrumentacao(ts, contexto, arquivo, prefixo, tabelas, 0).modulo(),
    );
    let codigo = `import ${prefixo} from "./__passos.mjs";\n${modulo}`;
    if (fonteChamada) {
      codigo += transformar(chamada, nome, (contexto, arquivo) =>
        new Instrumentacao(ts, contexto, arquivo, prefixo, tabelas, linhaDaChamada - 1, -1).chamada(),
      );
    }
    codigo += `${prefixo}.fm(${prefixo}E0);\n`;
    // The names of every scope, known once both texts are done, for the runtime before the first step.
    const nomes = JSON.stringify(tabelas.escopos.map((e) => e.nomes));
    codigo = codigo.replace("\n", `\n${prefixo}.t(${JSON.stringify(prefixo)}, ${nomes});\n`);
    return { instrumentado: codigo, tabelas, linhaDaChamada: fonteChamada ? linhaDaChamada : null };
  }

  function transformar(texto, nome, fabricar) {
    let resultado = null;
    const transformador = (contexto) => (arquivo) => {
      resultado = fabricar(contexto, arquivo);
      return resultado;
    };
    const saida = ts.transpileModule(texto, {
      fileName: nome,
      compilerOptions: opcoesDeSaida,
      transformers: { before: [transformador] },
    });
    // The module marker TypeScript adds to a file without imports: the program has one already. A
    // first line #! may only open a file, and the runtime's import goes first.
    return saida.outputText.replace(/^export \{\};\s*$/m, "").replace(/^#!.*/, "");
  }

  return instrumentar;
};

// One pass over one source file. `linhaBase` shifts its lines (the test call is shown under the
// learner's text); `escopoModulo` is the module's scope index when the file is the test call.
class Instrumentacao {
  constructor(ts, contexto, arquivo, prefixo, tabelas, linhaBase, escopoModulo) {
    this.ts = ts;
    this.f = contexto.factory;
    this.contexto = contexto;
    this.arquivo = arquivo;
    this.texto = arquivo.text;
    this.p = prefixo;
    this.tabelas = tabelas;
    this.linhaBase = linhaBase;
    this.atual = escopoModulo === -1 ? `${prefixo}E0` : null;
    this.proximoEscopo = 0;
    this.visitar = (no) => this.expressao(no);
  }

  // ---- tables

  // A range of the text, as [line, column, last line, column after the end], all from 1.
  posicao(inicio, fim, trecho) {
    const a = this.arquivo.getLineAndCharacterOfPosition(inicio);
    const b = this.arquivo.getLineAndCharacterOfPosition(Math.max(inicio, fim));
    this.tabelas.posicoes.push([a.line + 1 + this.linhaBase, a.character + 1, b.line + 1 + this.linhaBase, b.character + 1]);
    this.tabelas.trechos.push(trecho ?? null);
    return this.tabelas.posicoes.length - 1;
  }

  posicaoDe(no, trecho) {
    return this.posicao(no.getStart(this.arquivo), no.getEnd(), trecho);
  }

  // The learner's text of a node on one line, shortened.
  trecho(no) {
    const t = this.texto.slice(no.getStart(this.arquivo), no.getEnd()).replace(/\s+/g, " ").trim();
    return t.length > 60 ? `${t.slice(0, 57)}…` : t;
  }

  novoEscopo(tipo, nomes, funcao) {
    this.tabelas.escopos.push({ tipo, nomes, funcao: funcao ?? null });
    return this.tabelas.escopos.length - 1;
  }

  // ---- factory helpers

  id(nome) {
    return this.f.createIdentifier(nome);
  }

  num(n) {
    return n < 0 ? this.f.createPrefixUnaryExpression(this.ts.SyntaxKind.MinusToken, this.f.createNumericLiteral(-n)) : this.f.createNumericLiteral(n);
  }

  chamar(metodo, argumentos) {
    return this.f.createCallExpression(this.f.createPropertyAccessExpression(this.id(this.p), metodo), undefined, argumentos);
  }

  instrucao(metodo, argumentos) {
    return this.f.createExpressionStatement(this.chamar(metodo, argumentos));
  }

  escopoAtual() {
    return this.id(this.atual);
  }

  // (n) => { switch (n) { case 0: return a; …; case -1: return this; default: return R.z; } }:
  // every binding read on its own, so that one in its temporal dead zone fails alone.
  leitor(nomes, comThis) {
    const f = this.f;
    const casos = nomes.map((nome, i) => f.createCaseClause(this.num(i), [f.createReturnStatement(this.id(nome))]));
    if (comThis) casos.push(f.createCaseClause(this.num(-1), [f.createReturnStatement(f.createThis())]));
    casos.push(f.createDefaultClause([f.createReturnStatement(f.createPropertyAccessExpression(this.id(this.p), "z"))]));
    const n = this.id(`${this.p}n`);
    return f.createArrowFunction(
      undefined,
      undefined,
      [f.createParameterDeclaration(undefined, undefined, n)],
      undefined,
      f.createToken(this.ts.SyntaxKind.EqualsGreaterThanToken),
      f.createBlock([f.createSwitchStatement(n, f.createCaseBlock(casos))], false),
    );
  }

  declararConst(nome, valor, tipo) {
    const f = this.f;
    return f.createVariableStatement(
      undefined,
      f.createVariableDeclarationList([f.createVariableDeclaration(nome, undefined, undefined, valor)], tipo ?? this.ts.NodeFlags.Const),
    );
  }

  // ---- names declared in a scope

  nomesDoPadrao(nome, destino) {
    const ts = this.ts;
    if (ts.isIdentifier(nome)) {
      if (!nome.text.startsWith(this.p) && nome.text !== "this") destino.push(nome.text);
    } else if (ts.isObjectBindingPattern(nome) || ts.isArrayBindingPattern(nome)) {
      for (const el of nome.elements) if (!ts.isOmittedExpression(el)) this.nomesDoPadrao(el.name, destino);
    }
    return destino;
  }

  ambiente(no) {
    return (this.ts.getCombinedModifierFlags(no) & this.ts.ModifierFlags.Ambient) !== 0;
  }

  // let, const, class and function declarations made directly in a list of statements.
  declaradosNoBloco(instrucoes, destino = []) {
    const ts = this.ts;
    for (const s of instrucoes) {
      if (ts.isVariableStatement(s) && !this.ambiente(s) && s.declarationList.flags & ts.NodeFlags.BlockScoped)
        for (const d of s.declarationList.declarations) this.nomesDoPadrao(d.name, destino);
      else if ((ts.isClassDeclaration(s) || (ts.isFunctionDeclaration(s) && s.body)) && s.name && !this.ambiente(s))
        destino.push(s.name.text);
    }
    return destino;
  }

  // var declarations anywhere in a function body (or the module), outside nested functions.
  varsDe(no, destino = []) {
    const ts = this.ts;
    const visitar = (n) => {
      if (ts.isFunctionLike(n) || ts.isClassLike(n)) return;
      if (ts.isVariableDeclarationList(n) && !(n.flags & ts.NodeFlags.BlockScoped) && !this.ambiente(n.parent))
        for (const d of n.declarations) this.nomesDoPadrao(d.name, destino);
      ts.forEachChild(n, visitar);
    };
    ts.forEachChild(no, visitar);
    return destino;
  }

  // Whether a body reads `arguments` (its own: not inside a nested function that has its own).
  usaArguments(corpo) {
    const ts = this.ts;
    let usa = false;
    const visitar = (n) => {
      if (usa || (ts.isFunctionLike(n) && !ts.isArrowFunction(n))) return;
      if (ts.isIdentifier(n) && n.text === "arguments") usa = true;
      else ts.forEachChild(n, visitar);
    };
    ts.forEachChild(corpo, visitar);
    return usa;
  }

  semRepetir(nomes) {
    return [...new Set(nomes)];
  }

  // ---- the module and the test call

  modulo() {
    const f = this.f;
    const ts = this.ts;
    const corpo = this.arquivo.statements;
    const nomes = this.semRepetir([...this.varsDe(this.arquivo), ...this.declaradosNoBloco(corpo)]);
    const escopo = this.novoEscopo("modulo", nomes, null);
    this.atual = `${this.p}E0`;
    const primeira = corpo.find((s) => !this.soTipos(s) && !ts.isImportDeclaration(s) && !ts.isFunctionDeclaration(s));
    const inicio = this.posicao(primeira ? primeira.getStart(this.arquivo) : 0, primeira ? primeira.getStart(this.arquivo) : 0, { t: "inicio" });
    const prologo = this.declararConst(this.atual, this.chamar("m", [this.num(escopo), this.num(inicio), this.leitor(nomes, false)]));
    const instrucoes = [prologo, ...this.lista(corpo)];
    return f.updateSourceFile(this.arquivo, instrucoes);
  }

  chamada() {
    const f = this.f;
    const expressao = this.arquivo.statements[0].expression;
    const p = this.posicaoDe(expressao, { t: "teste", x: this.trecho(expressao) });
    const valor = this.chamar("ce", [this.escopoAtual(), this.num(p), this.visitar(expressao)]);
    const final = this.instrucao("ch", [this.escopoAtual(), this.num(p), f.createAwaitExpression(valor)]);
    return f.updateSourceFile(this.arquivo, [this.instrucao("i", [this.escopoAtual(), this.num(p)]), final]);
  }

  // ---- statements

  soTipos(s) {
    const ts = this.ts;
    return (
      ts.isInterfaceDeclaration(s) ||
      ts.isTypeAliasDeclaration(s) ||
      ((ts.isModuleDeclaration(s) || ts.isEnumDeclaration(s)) && this.ambiente(s)) ||
      (ts.isFunctionDeclaration(s) && !s.body) ||
      ((ts.isVariableStatement(s) || ts.isClassDeclaration(s)) && this.ambiente(s))
    );
  }

  lista(instrucoes) {
    const r = [];
    for (const s of instrucoes) {
      const { antes, instrucao, depois } = this.instrucaoComPassos(s);
      r.push(...antes, instrucao, ...depois);
    }
    return r;
  }

  comeco(p) {
    return this.instrucao("i", [this.escopoAtual(), this.num(p)]);
  }

  passo(p) {
    return this.instrucao("p", [this.escopoAtual(), this.num(p)]);
  }

  // A statement, with what goes before it (its start) and after it (the step showing its effect).
  instrucaoComPassos(s) {
    const ts = this.ts;
    const f = this.f;
    const sem = (instrucao) => ({ antes: [], instrucao, depois: [] });
    if (this.soTipos(s) || ts.isImportDeclaration(s) || ts.isExportDeclaration(s) || ts.isEmptyStatement(s) || ts.isDebuggerStatement(s))
      return sem(s);
    if (ts.isFunctionDeclaration(s)) return sem(this.funcao(s));
    if (ts.isBlock(s)) return sem(this.bloco(s));
    if (ts.isLabeledStatement(s)) {
      const dentro = this.instrucaoComPassos(s.statement);
      return { ...dentro, instrucao: f.updateLabeledStatement(s, s.label, dentro.instrucao) };
    }
    if (ts.isExportAssignment(s)) return sem(ts.visitEachChild(s, this.visitar, this.contexto));

    if (ts.isVariableStatement(s) || ts.isExpressionStatement(s) || ts.isClassDeclaration(s)) {
      const p = this.posicaoDe(s, this.sobre(s));
      return { antes: [this.comeco(p)], instrucao: ts.visitEachChild(s, this.visitar, this.contexto), depois: [this.passo(p)] };
    }

    const p = this.posicaoDe(s, this.sobre(s));
    const antes = [this.comeco(p)];
    const condicao = (expressao, tipo, escopo, extra) => {
      const pc = expressao
        ? this.posicaoDe(expressao, { t: tipo, x: this.trecho(expressao), l: p, ...extra })
        : this.posicao(s.getStart(this.arquivo), s.getStart(this.arquivo) + 3, { t: tipo, l: p });
      const valor = expressao ? this.visitar(expressao) : f.createTrue();
      return this.chamar("c", [escopo ?? this.escopoAtual(), this.num(pc), valor]);
    };

    if (ts.isIfStatement(s))
      return { antes, instrucao: f.updateIfStatement(s, condicao(s.expression, "if", null, { e: !!s.elseStatement }), this.corpo(s.thenStatement), s.elseStatement && this.corpo(s.elseStatement)), depois: [] };
    if (ts.isWhileStatement(s)) return { antes, instrucao: f.updateWhileStatement(s, condicao(s.expression, "while"), this.corpo(s.statement)), depois: [] };
    if (ts.isDoStatement(s)) return { antes, instrucao: f.updateDoStatement(s, this.corpo(s.statement), condicao(s.expression, "do")), depois: [] };
    if (ts.isForStatement(s)) return { antes, instrucao: this.para(s, condicao), depois: [] };
    if (ts.isForOfStatement(s) || ts.isForInStatement(s)) return { antes, instrucao: this.paraCada(s, p), depois: [] };
    if (ts.isReturnStatement(s)) {
      const valor = s.expression ? this.visitar(s.expression) : f.createVoidZero();
      return { antes, instrucao: f.updateReturnStatement(s, this.chamar("r", [this.escopoAtual(), this.num(p), valor])), depois: [] };
    }
    if (ts.isThrowStatement(s))
      return { antes, instrucao: f.updateThrowStatement(s, this.chamar("l", [this.escopoAtual(), this.num(p), this.visitar(s.expression)])), depois: [] };
    if (ts.isBreakStatement(s) || ts.isContinueStatement(s))
      return { antes: [...antes, this.instrucao("x", [this.escopoAtual(), this.num(p)])], instrucao: s, depois: [] };
    if (ts.isSwitchStatement(s)) return { antes, instrucao: this.escolha(s), depois: [] };
    if (ts.isTryStatement(s))
      return {
        antes: [],
        instrucao: f.updateTryStatement(s, this.bloco(s.tryBlock), s.catchClause && this.captura(s.catchClause), s.finallyBlock && this.bloco(s.finallyBlock)),
        depois: [],
      };
    return { antes, instrucao: ts.visitEachChild(s, this.visitar, this.contexto), depois: [] };
  }

  // What a statement is, for the narration: its kind, the names it sets and its expression.
  sobre(s) {
    const ts = this.ts;
    if (ts.isVariableStatement(s)) {
      const lista = s.declarationList;
      const alvos = lista.declarations.flatMap((d) => this.nomesDoPadrao(d.name, []));
      const unica = lista.declarations.length === 1 ? lista.declarations[0] : null;
      return { t: "declaracao", a: alvos, x: unica?.initializer ? this.trecho(unica.initializer) : null };
    }
    if (ts.isClassDeclaration(s)) return { t: "classe", a: s.name ? [s.name.text] : [] };
    if (ts.isExpressionStatement(s)) {
      let e = s.expression;
      while (ts.isParenthesizedExpression(e)) e = e.expression;
      if (ts.isBinaryExpression(e) && e.operatorToken.kind >= ts.SyntaxKind.FirstAssignment && e.operatorToken.kind <= ts.SyntaxKind.LastAssignment)
        return { t: "atribuicao", a: [this.trecho(e.left)], x: this.trecho(e.right), o: ts.tokenToString(e.operatorToken.kind) };
      if ((ts.isPostfixUnaryExpression(e) || ts.isPrefixUnaryExpression(e)) && (e.operator === ts.SyntaxKind.PlusPlusToken || e.operator === ts.SyntaxKind.MinusMinusToken))
        return { t: "atribuicao", a: [this.trecho(e.operand)], x: this.trecho(e), o: ts.tokenToString(e.operator) };
      if (ts.isAwaitExpression(e)) e = e.expression;
      if (ts.isCallExpression(e)) return { t: "chamada", x: this.trecho(e), f: this.trecho(e.expression) };
      return { t: "expressao", x: this.trecho(e) };
    }
    if (ts.isReturnStatement(s)) return { t: "return", x: s.expression ? this.trecho(s.expression) : null };
    if (ts.isThrowStatement(s)) return { t: "throw", x: this.trecho(s.expression) };
    if (ts.isBreakStatement(s)) {
      let pai = s.parent;
      while (pai && !s.label && !ts.isIterationStatement(pai, false) && !ts.isSwitchStatement(pai) && !ts.isFunctionLike(pai)) pai = pai.parent;
      return { t: "break", x: s.label ? s.label.text : pai && ts.isSwitchStatement(pai) ? "switch" : "laco" };
    }
    if (ts.isContinueStatement(s)) return { t: "continue" };
    return { t: "instrucao" };
  }

  // A statement as the body of an if or a loop: always a block, with a scope of its own when it
  // declares names (`extras`: the loop header's).
  corpo(s, extras) {
    if (this.ts.isBlock(s)) return this.bloco(s, extras);
    return this.bloco(this.f.createBlock([s], true), extras, s);
  }

  bloco(b, extras, original) {
    const f = this.f;
    const nomes = this.semRepetir([...(extras?.nomes ?? []), ...this.declaradosNoBloco(b.statements)]);
    const anterior = this.atual;
    const prologo = [];
    if (nomes.length) {
      const escopo = extras?.escopo ?? this.novoEscopo("bloco", nomes, null);
      if (extras) this.tabelas.escopos[escopo].nomes = nomes;
      this.atual = `${this.p}E${this.tabelas.escopos.length}_${this.proximoEscopo++}`;
      prologo.push(this.declararConst(this.atual, this.chamar("b", [this.id(anterior), this.num(escopo), this.leitor(nomes, false)])));
    }
    if (extras?.volta !== undefined) prologo.push(this.instrucao("v", [this.escopoAtual(), this.num(extras.volta)]));
    const instrucoes = [...prologo, ...this.lista(original ? [original] : b.statements)];
    this.atual = anterior;
    return original ? f.createBlock(instrucoes, true) : f.updateBlock(b, instrucoes);
  }

  declaradosNoCabecalho(inicializador) {
    const ts = this.ts;
    if (!inicializador || !ts.isVariableDeclarationList(inicializador) || !(inicializador.flags & ts.NodeFlags.BlockScoped)) return [];
    return inicializador.declarations.flatMap((d) => this.nomesDoPadrao(d.name, []));
  }

  // for (init; cond; next): the condition is read in each turn's own bindings of the header.
  para(s, condicao) {
    const f = this.f;
    const nomes = this.declaradosNoCabecalho(s.initializer);
    let escopo = null;
    let leitura = null;
    if (nomes.length) {
      escopo = this.novoEscopo("bloco", nomes, null);
      leitura = this.chamar("b", [this.escopoAtual(), this.num(escopo), this.leitor(nomes, false)]);
    }
    const inicializador = s.initializer && this.ts.visitNode(s.initializer, this.visitar);
    const teste = condicao(s.condition, "for", leitura);
    const passo = s.incrementor && this.ts.visitNode(s.incrementor, this.visitar);
    const corpo = this.corpo(s.statement, nomes.length ? { nomes, escopo } : undefined);
    return f.updateForStatement(s, inicializador, teste, passo, corpo);
  }

  paraCada(s, laco) {
    const ts = this.ts;
    const f = this.f;
    const nomes = this.declaradosNoCabecalho(s.initializer);
    const tipo = ts.isForOfStatement(s) ? "forof" : "forin";
    const alvos = nomes.length ? nomes : [this.trecho(s.initializer)];
    const volta = this.posicao(s.getStart(this.arquivo), s.expression.getEnd() + 1, { t: tipo, a: alvos, x: this.trecho(s.expression), l: laco });
    const escopo = nomes.length ? this.novoEscopo("bloco", nomes, null) : undefined;
    const expressao = this.visitar(s.expression);
    const inicializador = ts.visitNode(s.initializer, this.visitar);
    const corpo = this.corpo(s.statement, { nomes, escopo, volta });
    return ts.isForOfStatement(s)
      ? f.updateForOfStatement(s, s.awaitModifier, inicializador, expressao, corpo)
      : f.updateForInStatement(s, inicializador, expressao, corpo);
  }

  escolha(s) {
    const f = this.f;
    const pc = this.posicaoDe(s.expression, { t: "switch", x: this.trecho(s.expression), l: this.tabelas.posicoes.length - 1 });
    const discriminante = this.chamar("c", [this.escopoAtual(), this.num(pc), this.visitar(s.expression)]);
    const nomes = this.semRepetir(s.caseBlock.clauses.flatMap((c) => this.declaradosNoBloco(c.statements)));
    const escopo = nomes.length ? this.novoEscopo("bloco", nomes, null) : null;
    const anterior = this.atual;
    const clausulas = s.caseBlock.clauses.map((c) => {
      const prologo = [];
      if (escopo !== null && c.statements.length) {
        this.atual = `${this.p}E${this.tabelas.escopos.length}_${this.proximoEscopo++}`;
        prologo.push(this.declararConst(this.atual, this.chamar("b", [this.id(anterior), this.num(escopo), this.leitor(nomes, false)])));
      }
      const instrucoes = [...prologo, ...this.lista(c.statements)];
      this.atual = anterior;
      return this.ts.isCaseClause(c) ? f.updateCaseClause(c, this.visitar(c.expression), instrucoes) : f.updateDefaultClause(c, instrucoes);
    });
    return f.updateSwitchStatement(s, discriminante, f.updateCaseBlock(s.caseBlock, clausulas));
  }

  captura(c) {
    const f = this.f;
    const nomes = c.variableDeclaration ? this.nomesDoPadrao(c.variableDeclaration.name, []) : [];
    const todos = this.semRepetir([...nomes, ...this.declaradosNoBloco(c.block.statements)]);
    const pk = this.posicao(c.getStart(this.arquivo), c.block.getStart(this.arquivo), { t: "catch", a: nomes });
    const anterior = this.atual;
    const prologo = [];
    if (todos.length) {
      const escopo = this.novoEscopo("bloco", todos, null);
      this.atual = `${this.p}E${this.tabelas.escopos.length}_${this.proximoEscopo++}`;
      prologo.push(this.declararConst(this.atual, this.chamar("b", [this.id(anterior), this.num(escopo), this.leitor(todos, false)])));
    }
    const capturado = c.variableDeclaration && this.ts.isIdentifier(c.variableDeclaration.name) ? [this.id(c.variableDeclaration.name.text)] : [];
    prologo.push(this.instrucao("k", [this.escopoAtual(), this.num(pk), ...capturado]));
    const bloco = f.updateBlock(c.block, [...prologo, ...this.lista(c.block.statements)]);
    this.atual = anterior;
    return f.updateCatchClause(c, c.variableDeclaration, bloco);
  }

  // ---- expressions

  expressao(no) {
    const ts = this.ts;
    const f = this.f;
    if (
      ts.isFunctionExpression(no) ||
      ts.isArrowFunction(no) ||
      ts.isMethodDeclaration(no) ||
      ts.isConstructorDeclaration(no) ||
      ts.isGetAccessorDeclaration(no) ||
      ts.isSetAccessorDeclaration(no) ||
      ts.isFunctionDeclaration(no)
    )
      return this.funcao(no);
    if (ts.isClassStaticBlockDeclaration(no)) return f.updateClassStaticBlockDeclaration(no, this.bloco(no.body));
    if (ts.isAwaitExpression(no)) {
      const p = this.posicaoDe(no, { t: "await", x: this.trecho(no.expression) });
      const espera = this.chamar("w1", [this.escopoAtual(), this.num(p), this.visitar(no.expression)]);
      return this.chamar("w2", [this.escopoAtual(), this.num(p), f.updateAwaitExpression(no, espera)]);
    }
    if (ts.isYieldExpression(no)) {
      const p = this.posicaoDe(no, { t: "yield", x: no.expression ? this.trecho(no.expression) : null });
      const valor = no.expression ? this.visitar(no.expression) : f.createVoidZero();
      const cede = this.chamar("y1", [this.escopoAtual(), this.num(p), valor]);
      return this.chamar("y2", [this.escopoAtual(), this.num(p), f.updateYieldExpression(no, no.asteriskToken, cede)]);
    }
    return ts.visitEachChild(no, this.visitar, this.contexto);
  }

  nomeDaFuncao(no) {
    const ts = this.ts;
    if (no.name && (ts.isIdentifier(no.name) || ts.isPrivateIdentifier(no.name) || ts.isStringLiteral(no.name) || ts.isNumericLiteral(no.name)))
      return no.name.text;
    if (ts.isConstructorDeclaration(no)) return no.parent?.name ? no.parent.name.text : "constructor";
    const pai = no.parent;
    if (pai && (ts.isVariableDeclaration(pai) || ts.isPropertyAssignment(pai) || ts.isPropertyDeclaration(pai)) && pai.name && ts.isIdentifier(pai.name))
      return pai.name.text;
    if (pai && ts.isBinaryExpression(pai) && pai.right === no) return this.trecho(pai.left);
    return null;
  }

  funcao(no) {
    const ts = this.ts;
    const f = this.f;
    if (!no.body) return ts.visitEachChild(no, this.visitar, this.contexto);
    const seta = ts.isArrowFunction(no);
    const parametros = no.parameters.filter((p) => !(ts.isIdentifier(p.name) && p.name.text === "this"));
    const nomesDosParametros = parametros.flatMap((p) => this.nomesDoPadrao(p.name, []));
    const corpoBloco = ts.isBlock(no.body);
    const instrucoes = corpoBloco ? no.body.statements : [];
    const nomes = this.semRepetir([...nomesDosParametros, ...(corpoBloco ? this.varsDe(no.body) : []), ...this.declaradosNoBloco(instrucoes)]);
    const tipo = ts.isConstructorDeclaration(no) ? "construtor" : seta ? "seta" : ts.isMethodDeclaration(no) || ts.isGetAccessorDeclaration(no) || ts.isSetAccessorDeclaration(no) ? "metodo" : "funcao";
    const fimCabecalho = corpoBloco ? no.body.getStart(this.arquivo) : no.equalsGreaterThanToken.getEnd();
    const cabecalho = this.posicao(no.getStart(this.arquivo), fimCabecalho, { t: "funcao" });
    const fim = this.posicao(no.body.getEnd() - 1, no.body.getEnd(), { t: "fim" });
    this.tabelas.funcoes.push({
      nome: this.nomeDaFuncao(no),
      parametros: parametros.map((p) => (ts.isIdentifier(p.name) ? (p.dotDotDotToken ? `...${p.name.text}` : p.name.text) : this.trecho(p.name))),
      tipo,
      assincrona: !!(ts.getCombinedModifierFlags(no) & ts.ModifierFlags.Async),
      gerador: !!no.asteriskToken,
      argumentos: !seta && this.usaArguments(no.body),
      cabecalho,
      fim,
    });
    const funcao = this.tabelas.funcoes.length - 1;
    const escopo = this.novoEscopo("funcao", nomes, funcao);

    const parametrosVisitados = ts.visitNodes(no.parameters, this.visitar);
    const anterior = this.atual;
    const meu = `${this.p}E${this.tabelas.escopos.length}_${this.proximoEscopo++}`;
    this.atual = meu;
    const usaArguments = !seta && !nomes.includes("arguments");
    const prologo = f.createVariableStatement(
      undefined,
      f.createVariableDeclarationList(
        [
          f.createVariableDeclaration(
            meu,
            undefined,
            undefined,
            this.chamar("f", [this.id(anterior), this.num(escopo), this.num(funcao), usaArguments ? this.id("arguments") : f.createVoidZero(), this.leitor(nomes, !seta)]),
          ),
        ],
        ts.NodeFlags.None,
      ),
    );
    let corpo;
    if (corpoBloco) {
      corpo = [...this.lista(instrucoes), this.instrucao("r", [this.id(meu), this.num(fim), f.createVoidZero(), f.createTrue()])];
    } else {
      const p = this.posicaoDe(no.body, { t: "return", x: this.trecho(no.body) });
      corpo = [this.instrucao("i", [this.id(meu), this.num(p)]), f.createReturnStatement(this.chamar("r", [this.id(meu), this.num(p), this.visitar(no.body)]))];
    }
    this.atual = anterior;
    const erro = this.id(`${this.p}X`);
    const tentativa = f.createTryStatement(
      f.createBlock([prologo, ...corpo], true),
      f.createCatchClause(
        erro,
        f.createBlock([this.instrucao("e", [this.id(meu), erro]), f.createThrowStatement(erro)], true),
      ),
      f.createBlock([this.instrucao("s", [this.id(meu)])], true),
    );
    const novoCorpo = f.createBlock([tentativa], true);
    if (ts.isFunctionDeclaration(no))
      return f.updateFunctionDeclaration(no, no.modifiers, no.asteriskToken, no.name, no.typeParameters, parametrosVisitados, no.type, novoCorpo);
    if (ts.isFunctionExpression(no))
      return f.updateFunctionExpression(no, no.modifiers, no.asteriskToken, no.name, no.typeParameters, parametrosVisitados, no.type, novoCorpo);
    if (seta) return f.updateArrowFunction(no, no.modifiers, no.typeParameters, parametrosVisitados, no.type, no.equalsGreaterThanToken, novoCorpo);
    if (ts.isMethodDeclaration(no))
      return f.updateMethodDeclaration(no, no.modifiers, no.asteriskToken, no.name, no.questionToken, no.typeParameters, parametrosVisitados, no.type, novoCorpo);
    if (ts.isConstructorDeclaration(no)) return f.updateConstructorDeclaration(no, no.modifiers, parametrosVisitados, novoCorpo);
    if (ts.isGetAccessorDeclaration(no)) return f.updateGetAccessorDeclaration(no, no.modifiers, no.name, parametrosVisitados, no.type, novoCorpo);
    return f.updateSetAccessorDeclaration(no, no.modifiers, no.name, parametrosVisitados, novoCorpo);
  }
}

module.exports.LINHAS_ANTES_DA_CHAMADA = LINHAS_ANTES_DA_CHAMADA;
