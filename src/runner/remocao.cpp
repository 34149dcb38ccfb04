#include "runner/remocao.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper than this is not descended into: each level holds a buffer on the stack.
constexpr int profundidadeMaxima = 256;

// Empties the directory open as `dir`. Its entries may be in any state the code left them in: a
// subfolder without read, write or search permission is given them back (it is the user's own)
// before it is emptied.
void esvaziar(int dir, int profundidade) {
  ::fchmod(dir, S_IRWXU);
  alignas(dirent64) char buffer[1024];
  // Entries removed while reading may make a pass skip others; passes repeat until one removes
  // nothing.
  for (bool removeu = true; removeu;) {
    removeu = false;
    ::lseek(dir, 0, SEEK_SET);
    for (;;) {
      const ssize_t n = ::getdents64(dir, buffer, sizeof buffer);
      if (n <= 0)
        break;
      for (ssize_t pos = 0; pos < n;) {
        const auto* e = reinterpret_cast<const dirent64*>(buffer + pos);
        pos += e->d_reclen;
        const char* nome = e->d_name;
        if (std::strcmp(nome, ".") == 0 || std::strcmp(nome, "..") == 0)
          continue;
        // Files, links and everything else but folders go at once.
        if (::unlinkat(dir, nome, 0) == 0) {
          removeu = true;
          continue;
        }
        if (profundidade >= profundidadeMaxima)
          continue;
        int sub = ::openat(dir, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0 && errno == EACCES) {
          // A folder closed to its owner. It is no link (unlinkat would have removed one), and no
          // process of the run is left to swap it for one.
          struct stat s {};
          if (::fstatat(dir, nome, &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(s.st_mode) &&
              ::fchmodat(dir, nome, S_IRWXU, 0) == 0)
            sub = ::openat(dir, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (sub < 0)
          continue;
        esvaziar(sub, profundidade + 1);
        ::close(sub);
        removeu = ::unlinkat(dir, nome, AT_REMOVEDIR) == 0 || removeu;
      }
    }
  }
}

} // namespace

void removerPasta(int pasta, const char* caminho) {
  if (pasta >= 0)
    esvaziar(pasta, 0);
  struct stat atual {};
  if (::lstat(caminho, &atual) != 0)
    return;
  // A link or a file the code put in the folder's place goes as it is.
  if (!S_ISDIR(atual.st_mode)) {
    ::unlink(caminho);
    return;
  }
  struct stat aberta {};
  if (pasta < 0 || ::fstat(pasta, &aberta) != 0 || aberta.st_dev != atual.st_dev ||
      aberta.st_ino != atual.st_ino) {
    // Another folder made in its place: no link (lstat said so), and no process of the run is
    // left to swap it for one.
    ::chmod(caminho, S_IRWXU);
    const int outra = ::open(caminho, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (outra < 0)
      return;
    esvaziar(outra, 0);
    ::close(outra);
  }
  ::rmdir(caminho);
}
