#include "tests/support/pdffixture.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "commons/indirectobj.h"
#include "commons/numtext.h"
#include "commons/objects.h"
#include "commons/pdftext.h"
#include "tests/support/testutil.h"

extern char** environ;

namespace {

struct SPipe {
  int fd[2] = {-1, -1};
  ~SPipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
};

std::string num(std::uint64_t n) { return uintText(n); }

}  // namespace

SToolRun runTool(const std::vector<std::string>& argv) {
  SToolRun run;
  if (argv.empty()) return run;
  SPipe out, err;
  if (!out.open() || !err.open()) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out.fd[1]);
  ::close(err.fd[1]);
  out.fd[1] = err.fd[1] = -1;
  if (rc != 0) {
    run.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return run;
  }
  // Both pipes are read together, so a tool that fills one never blocks on it.
  pollfd fds[2] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string assemblePdf(TObjects& table, std::uint64_t root, std::uint64_t info, const std::string& version) {
  std::string file = "%PDF-" + version + "\n";
  for (std::uint64_t n : table.order()) {
    TBaseObject* o = table.get(n);
    o->offset(file.size());
    file += o->toPDF()->view();
  }
  const std::size_t startxref = file.size();
  file += table.xref();
  file += "trailer\n<<\n/Size " + num(table.xrefSize()) + "\n/Root " + num(root) + " 0 R\n";
  if (info) file += "/Info " + num(info) + " 0 R\n";
  file += ">>\nstartxref\n" + num(startxref) + "\n%%EOF\n";
  return file;
}

std::uint64_t addRectanglePage(TObjects& table, float w, float h, float x, float y, float rw, float rh) {
  TIndirectObject* page = table.add(0);
  page->comment("Page 1");
  page->args({"Type", "Page"});
  page->args("Parent").value = "1 0 R";
  page->args("MediaBox").value = "[0.0 0.0 " + fixedText(w, 3) + " " + fixedText(h, 3) + "]";
  page->args("Resources").value = "2 0 R";
  page->args("Contents").value = num(page->num() + 1) + " 0 R";

  TIndirectObject* contents = table.add(0);
  contents->comment("Contents of page 1");
  const std::string ops = "1 0 0 -1 0 " + fixedText(h, 3) + " cm\n0 g\n" + fixedText(x, 3) + " " + fixedText(y, 3) +
                          " " + fixedText(rw, 3) + " " + fixedText(rh, 3) + " re\nf\n";
  TMemory content(ops);
  contents->setStream(&content, "");

  TIndirectObject* tree = table.add(1);
  tree->comment("Root");
  tree->args({"Type", "Pages"});
  tree->args("Kids").value = "[" + num(page->num()) + " 0 R]";
  tree->args("Count").value = "1";
  tree->args("MediaBox").value = page->args("MediaBox").value;

  TIndirectObject* resources = table.add(2);
  resources->comment("Resource dictionary");
  resources->args("ProcSet").value = "[/PDF /Text /ImageB /ImageC /ImageI]";

  TIndirectObject* catalog = table.add(0);
  catalog->comment("Catalog");
  catalog->args({"Type", "Catalog"});
  catalog->args("Pages").value = "1 0 R";
  return catalog->num();
}

SGrayImage renderPage(const std::string& pdf, int page, int dpi, std::string* err) {
  SGrayImage img;
  TempDir dir;
  const std::string prefix = dir / "page";
  const SToolRun run = runTool({"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                                std::to_string(page), "-singlefile", pdf, prefix});
  if (run.code != 0) {
    if (err) *err = "pdftoppm: " + run.err;
    return img;
  }
  const std::string pgm = readFile(prefix + ".pgm");
  std::istringstream in(pgm);
  std::string magic;
  int maxval = 0;
  in >> magic >> img.width >> img.height >> maxval;
  in.get();  // the one white-space byte before the pixels
  const std::size_t count = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
  if (magic != "P5" || maxval != 255 || img.width <= 0 || img.height <= 0 ||
      pgm.size() - static_cast<std::size_t>(in.tellg()) < count) {
    if (err) *err = "pdftoppm wrote no 8-bit grey picture";
    return SGrayImage{};
  }
  const auto* p = reinterpret_cast<const unsigned char*>(pgm.data()) + static_cast<std::size_t>(in.tellg());
  img.pixels.assign(p, p + count);
  return img;
}

bool qpdfCheckClean(const std::string& pdf, std::string* report) {
  const SToolRun run = runTool({"qpdf", "--check", pdf});
  if (report) *report = run.out + run.err;
  return run.code == 0 && run.err.empty() && run.out.find("WARNING") == std::string::npos &&
         run.out.find("No syntax or stream encoding errors found") != std::string::npos;
}

std::vector<SPdfWord> pdfWords(const std::string& pdf, int page) {
  const std::string box =
      runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"}).out;
  std::vector<SPdfWord> out;
  for (std::size_t at = box.find("<word "); at != std::string::npos; at = box.find("<word ", at + 1)) {
    SPdfWord w;
    if (std::sscanf(box.c_str() + at, "<word xMin=\"%f\" yMin=\"%f\" xMax=\"%f\" yMax=\"%f\"", &w.xMin, &w.yMin,
                    &w.xMax, &w.yMax) != 4)
      continue;
    const std::size_t from = box.find('>', at) + 1;
    w.text = box.substr(from, box.find("</word>", from) - from);
    out.push_back(w);
  }
  return out;
}
