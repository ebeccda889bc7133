#include "engine/render/GlResources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::render {

namespace {
GLuint compile(GLenum type, const char* source, const char* name, DebugLog& log) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {};
    glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    log.write(std::string("render: the ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
              " shader did not compile: " + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The vertex as the GPU sees it: 20 bytes.
struct PackedVertex {
  float position[3];
  std::int8_t normal[4];
  std::uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 20);

}  // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const char* name, DebugLog& log) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name, log);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name, log);
  if (vs && fs) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buf[2048] = {};
      glGetProgramInfoLog(id_, sizeof buf - 1, nullptr, buf);
      log.write(std::string("render: the ") + name + " program did not link: " + buf);
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteProgram(id_);
    id_ = o.id_;
    locations_ = std::move(o.locations_);
    o.id_ = 0;
  }
  return *this;
}

GLint GlProgram::uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
  locations_.emplace(name, loc);
  return loc;
}

namespace {
// Points the bound vertex array object at a mesh's buffers.
void bindMesh(const GpuMesh& g) {
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glVertexAttribPointer(1, 4, GL_BYTE, GL_TRUE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex), reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
}
}  // namespace

void GpuMesh::draw() const {
  if (!vao || indexCount == 0) return;
  bindMesh(*this);
  glDrawElements(GL_TRIANGLES, indexCount, indexType, nullptr);
}

void GpuMesh::drawInstances(GLuint instances, std::size_t offset, GLsizei count) const {
  if (!vao || indexCount == 0 || count <= 0) return;
  bindMesh(*this);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // The world matrix's four columns, then the normal matrix's three.
  constexpr GLsizei stride = (16 + 9) * sizeof(float);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + c * 4 * sizeof(float)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + (16 + c * 3) * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, indexType, nullptr, count);
}

MeshCache::~MeshCache() {
  for (auto& [ptr, e] : entries_) release(e.gpu);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

GpuMesh MeshCache::upload(const Mesh& m) {
  GpuMesh g;
  if (m.positions.empty() || m.indices.empty()) return g;
  std::vector<PackedVertex> verts(m.positions.size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    PackedVertex& v = verts[i];
    std::memcpy(v.position, &m.positions[i], sizeof v.position);
    const glm::i8vec4 n = i < m.normals.size() ? m.normals[i] : Mesh::packNormal({0, 1, 0});
    for (int k = 0; k < 4; ++k) v.normal[k] = n[k];
    const glm::u8vec4 c = i < m.colors.size() ? m.colors[i] : glm::u8vec4(255);
    for (int k = 0; k < 4; ++k) v.color[k] = c[k];
  }
  if (!vao_) {
    // Which attributes are read, and which advance once per copy drawn, is
    // the same for every mesh: set once. Where they read from is set at each draw.
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    for (GLuint a = kInstanceModel; a < kInstanceNormal + 3; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  g.vao = vao_;
  // The element buffer binding is the bound vertex array's: upload with none bound.
  glBindVertexArray(0);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)), verts.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  if (m.positions.size() <= 0xFFFF) {
    std::vector<std::uint16_t> idx(m.indices.begin(), m.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_INT;
  }
  g.indexCount = static_cast<GLsizei>(m.indices.size());
  return g;
}

void MeshCache::release(GpuMesh& g) {
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g = GpuMesh{};
}

const GpuMesh& MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh.get());
  // A dead owner means a new mesh now lives at the old one's address.
  if (it != entries_.end() && it->second.owner.expired()) {
    release(it->second.gpu);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    it = entries_.emplace(mesh.get(), Entry{mesh, upload(*mesh)}).first;
    // The buffers hold all the renderer reads from now on. Every mesh is made
    // as a mutable Mesh (builders, make_shared<Mesh>) and shared as const only
    // so that nothing else changes it: freeing its arrays here is sound.
    if (mesh->cpuCopy == CpuCopy::DropAfterUpload && it->second.gpu.vao)
      const_cast<Mesh&>(*mesh).dropCpuData();
  }
  return it->second.gpu;
}

void MeshCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      release(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render
