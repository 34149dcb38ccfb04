function piramide(altura) {
  for (let i = 1; i <= altura; i++) {
    console.log("#".repeat(2 * i - 1));
  }
}
