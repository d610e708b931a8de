/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, built at the size asked for. A
 * frame calls Bind, draws, then calls StretchOnto, which copies from the size the last Bind
 * stored.
 */
#include "engine/render/GlOffscreenTarget.h"

namespace fr
{

GlOffscreenTarget::~GlOffscreenTarget()
{
    Release();
}

void GlOffscreenTarget::Release()
{
    // GL ignores the name 0 when deleting, so this also works before the first Bind. Zeroing the
    // names afterwards is what makes a later Bind build anew.
    glDeleteFramebuffers(1, &m_framebuffer);
    const GLuint renderbuffers[] = {m_color, m_depth};
    glDeleteRenderbuffers(2, renderbuffers);
    m_framebuffer = m_color = m_depth = 0;
    m_width = m_height = 0;
}

void GlOffscreenTarget::Bind(int width, int height)
{
    if (m_framebuffer == 0 || width != m_width || height != m_height)
    {
        Release();
        m_width = width;
        m_height = height;
        glGenRenderbuffers(1, &m_color);
        glBindRenderbuffer(GL_RENDERBUFFER, m_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &m_framebuffer);
        // Stays bound on return, as when the target is reused.
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void GlOffscreenTarget::StretchOnto(int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only: GL rejects a linear blit that includes depth.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace fr
