"use strict";
// The rules a statement sets on the learner's code ("sem `Math.pow`"), found on the code's syntax
// tree with the type checker's help: comments, strings and the learner's own names are never hits,
// while a built-in reached under another name (`const M = Math; M.pow(…)`, `Math["pow"]`,
// `const { max } = Math`) is. A rule is { proibido, mensagem } (RestricaoDoEnunciado in src/domain/modelo.h):
// `proibido` names a member of a built-in object ("Math.pow"), an operator ("**", which covers
// "**=") or "texto", turning a value into text anywhere but in console output and thrown errors.
// Every hit is an error at the forbidden part of the code, with the rule's own code and the
// message "Regra do enunciado: " + mensagem + ".".

// Beyond TypeScript's own codes.
const CODIGO = 90001;

// Methods that make text of a value.
const METODOS_DE_TEXTO = new Set(["toString", "toFixed", "toPrecision", "toExponential", "toLocaleString", "join", "concat"]);

module.exports = function verificarRestricoes(ts, programa, fonte, regras) {
  if (!Array.isArray(regras) || regras.length === 0) return [];
  const checker = programa.getTypeChecker();
  const daBiblioteca = (simbolo) =>
    !!simbolo && (simbolo.declarations ?? []).some((d) => programa.isSourceFileDefaultLibrary(d.getSourceFile()));
  // The value of `no` is the built-in object `objeto`, under whatever name it is reached.
  const ehEmbutido = (no, objeto) => {
    const simbolo = checker.getTypeAtLocation(no).getSymbol();
    return simbolo?.getName() === objeto && daBiblioteca(simbolo);
  };
  // The text a key stands for: written out, or held by a constant of a literal type.
  const chaveDe = (expressao) => {
    if (ts.isStringLiteralLike(expressao)) return expressao.text;
    const tipo = checker.getTypeAtLocation(expressao);
    return tipo.isStringLiteral() ? tipo.value : undefined;
  };
  // The text a property's name stands for.
  const nomeDe = (no) => {
    if (ts.isIdentifier(no) || ts.isPrivateIdentifier(no) || ts.isStringLiteralLike(no)) return no.text;
    return ts.isComputedPropertyName(no) ? chaveDe(no.expression) : undefined;
  };
  const ehTexto = (no) => (checker.getTypeAtLocation(no).flags & ts.TypeFlags.StringLike) !== 0;

  // Each finder gives the parts of `no` that break its rule.
  // A member of a built-in object, read however the code reads it.
  const membro = (objeto, nome) => (no) => {
    if (ts.isPropertyAccessExpression(no)) return no.name.text === nome && ehEmbutido(no.expression, objeto) ? [no.name] : [];
    if (ts.isElementAccessExpression(no))
      return chaveDe(no.argumentExpression) === nome && ehEmbutido(no.expression, objeto) ? [no.argumentExpression] : [];
    if (ts.isBindingElement(no) && ts.isObjectBindingPattern(no.parent) && !no.dotDotDotToken) {
      const chave = no.propertyName ?? no.name;
      return nomeDe(chave) === nome && ehEmbutido(no.parent, objeto) ? [chave] : [];
    }
    if (
      ts.isBinaryExpression(no) &&
      no.operatorToken.kind === ts.SyntaxKind.EqualsToken &&
      ts.isObjectLiteralExpression(no.left) &&
      ehEmbutido(no.right, objeto)
    )
      return no.left.properties.filter((p) => p.name && nomeDe(p.name) === nome).map((p) => p.name);
    return [];
  };

  // An operator, alone or in its compound assignment.
  const operador = (texto) => (no) => {
    if (!ts.isBinaryExpression(no)) return [];
    const token = ts.tokenToString(no.operatorToken.kind);
    return token === texto || token === texto + "=" ? [no.operatorToken] : [];
  };

  // Turning a value into text.
  const stringify = membro("JSON", "stringify");
  const emTexto = (no) => {
    if ((ts.isCallExpression(no) || ts.isNewExpression(no)) && ts.isIdentifier(no.expression)) {
      const simbolo = checker.getSymbolAtLocation(no.expression);
      return simbolo?.getName() === "String" && daBiblioteca(simbolo) ? [no.expression] : [];
    }
    if (ts.isPropertyAccessExpression(no) && METODOS_DE_TEXTO.has(no.name.text))
      return no.name.text !== "concat" || ehTexto(no.expression) ? [no.name] : [];
    if (ts.isTemplateExpression(no)) return [no];
    if (
      ts.isBinaryExpression(no) &&
      (no.operatorToken.kind === ts.SyntaxKind.PlusToken || no.operatorToken.kind === ts.SyntaxKind.PlusEqualsToken)
    )
      return ehTexto(no.left) || ehTexto(no.right) ? [no.operatorToken] : [];
    return stringify(no);
  };
  // Output and thrown errors may show values as text.
  const saidaOuErro = (no) => {
    if (ts.isThrowStatement(no)) return true;
    if (!ts.isCallExpression(no) || !ts.isPropertyAccessExpression(no.expression)) return false;
    const alvo = no.expression.expression;
    return (
      (ts.isIdentifier(alvo) && alvo.text === "console") ||
      checker.getTypeAtLocation(alvo).getSymbol()?.getName() === "Console" ||
      (no.expression.name.text === "write" && /^process\.(stdout|stderr)$/.test(alvo.getText(fonte)))
    );
  };

  const verificacoes = [];
  for (const regra of regras) {
    if (!regra || typeof regra.proibido !== "string" || typeof regra.mensagem !== "string") continue;
    const ponto = regra.proibido.match(/^([A-Za-z_$][\w$]*)\.([A-Za-z_$][\w$]*)$/);
    const achar = regra.proibido === "texto" ? emTexto : ponto ? membro(ponto[1], ponto[2]) : operador(regra.proibido);
    verificacoes.push({ achar, mensagem: `Regra do enunciado: ${regra.mensagem}.`, naSaidaVale: regra.proibido !== "texto" });
  }
  const algumaSoForaDaSaida = verificacoes.some((v) => !v.naSaidaVale);
  const achados = [];
  const visitar = (no, naSaida) => {
    const agoraNaSaida = naSaida || (algumaSoForaDaSaida && saidaOuErro(no));
    for (const v of verificacoes) {
      if (agoraNaSaida && !v.naSaidaVale) continue;
      for (const parte of v.achar(no))
        achados.push({
          start: parte.getStart(fonte),
          length: parte.getWidth(fonte),
          code: CODIGO,
          category: ts.DiagnosticCategory.Error,
          messageText: v.mensagem,
        });
    }
    ts.forEachChild(no, (filho) => visitar(filho, agoraNaSaida));
  };
  visitar(fonte, false);
  return achados;
};
