<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<g fill="#d9d2c0"><rect x="40" y="60" width="22" height="90"/><rect x="34" y="52" width="34" height="10"/><rect x="36" y="146" width="30" height="6"/></g>
<g fill="#d9d2c0"><rect x="130" y="90" width="22" height="60"/><path d="M 126 90 L 134 80 L 150 84 L 156 90 Z"/></g>
<g fill="#d9d2c0"><rect x="240" y="40" width="22" height="110"/><rect x="234" y="32" width="34" height="10"/><rect x="236" y="146" width="30" height="6"/></g>
<path d="M 46 64 L 46 146 M 56 64 L 56 146 M 136 92 L 136 146 M 146 92 L 146 146 M 246 44 L 246 146 M 256 44 L 256 146" stroke="#b8ae96" stroke-width="1.5"/>
<path d="M 180 150 L 200 140 L 226 144 L 230 150 Z" fill="#c9c1ac"/>
</g>
<g fill="#4cc75a" stroke="{{OUTLINE}}" stroke-width="1">
<path d="M 70 150 C {{S*4+64}} 128 {{S*4+76}} 116 {{S*6+70}} 100 C {{S*6+80}} 118 {{S*4+82}} 132 78 150 Z"/>
<path d="M 280 150 C {{C*4+274}} 130 {{C*4+286}} 118 {{C*6+280}} 104 C {{C*6+290}} 120 {{C*4+292}} 134 288 150 Z"/>
</g>
