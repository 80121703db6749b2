<g stroke="{{OUTLINE}}" stroke-width="1" fill="#2fa04a">
<path d="M 0 0 L 320 0 L 320 8 Q 280 16 240 8 Q 200 18 160 8 Q 120 16 80 8 Q 40 18 0 8 Z"/>
<path d="M 40 8 C {{S*3+44}} 30 {{S*3+36}} 50 {{S*4+42}} 70" fill="none" stroke="#1f7a3a" stroke-width="2"/>
<path d="M 250 8 C {{C*3+254}} 36 {{C*3+246}} 56 {{C*4+252}} 80" fill="none" stroke="#1f7a3a" stroke-width="2"/>
<ellipse cx="{{S*4+42}}" cy="70" rx="4" ry="2.5"/><ellipse cx="{{C*4+252}}" cy="80" rx="4" ry="2.5"/>
</g>
