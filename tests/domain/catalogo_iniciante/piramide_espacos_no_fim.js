function piramide(altura) {
  for (let i = 1; i <= altura; i++) {
    const lado = " ".repeat(altura - i);
    console.log(lado + "#".repeat(2 * i - 1) + lado);
  }
}
